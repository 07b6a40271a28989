/*
 * Drives the lamp and the outputs that follow it. lampOn fills the lamp in the state's colour,
 * keys the tone, clicks, and colours the background in screen mode. It also presses the lock keys
 * whose boxes are checked. lampOff undoes each of these except the click. The boxes and the colour
 * are read at every call, so a change applies from the next mark on.
 */
#include "engine/keying/signal_outputs.h"

#include "engine/text/cp1252.h"

namespace blinkora {

// Maps the lamp colours chosen on the panel to fill colours.
Rgb rgbOf(LampColour colour) {
    switch (colour) {
        case LampColour::White:
            return kWhite;
        case LampColour::Yellow:
            return Rgb{255, 255, 0};
        case LampColour::Red:
            return Rgb{255, 0, 0};
        case LampColour::Lime:
            return Rgb{0, 255, 0};
    }
    return kWhite;  // not reached: every colour is handled above
}

SignalOutputs::SignalOutputs(SignalState& state, LampSurface& lamp, const OutputOptions& options,
                             ClickSound& click, LockKeys& locks, SpeechService& speech)
    : state_(state),
      lamp_(lamp),
      options_(options),
      click_(click),
      locks_(locks),
      speech_(speech) {}

void SignalOutputs::lampOn() {
    // The colour is read once, so the lamp fill and the background match for this mark.
    const Rgb colour = rgbOf(state_.lampColour);
    lamp_.setLampFill(colour, FillStyle::Solid);
    if (tone_ != nullptr) {
        tone_->keyDown();
    }
    if (options_.clickChecked()) {
        click_.play();
    }
    if (state_.screenMode) {
        lamp_.setBackground(colour);
    }
    if (options_.capsLockChecked()) {
        locks_.pressAndRelease(LockKey::CapsLock, 1);
    }
    if (options_.numLockChecked()) {
        locks_.pressAndRelease(LockKey::NumLock, 1);
    }
}

void SignalOutputs::lampOff() {
    // A dark lamp is drawn black with a horizontal hatch rather than as an empty area.
    lamp_.setLampFill(kBlack, FillStyle::HorizontalHatch);
    if (tone_ != nullptr) {
        tone_->keyUp();
    }
    if (state_.screenMode) {
        lamp_.setBackground(kBlack);
    }
    if (options_.capsLockChecked()) {
        locks_.pressAndRelease(LockKey::CapsLock, 0);
    }
    if (options_.numLockChecked()) {
        locks_.pressAndRelease(LockKey::NumLock, 0);
    }
}

void SignalOutputs::speakChar(std::uint8_t code) {
    // Converts the Windows-1252 code to Unicode and speaks it as a one-character string.
    speech_.speak(std::u32string(1, cp1252::toUnicode(code)));
}

}  // namespace blinkora
