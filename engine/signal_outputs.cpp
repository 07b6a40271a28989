#include "engine/signal_outputs.h"

#include "engine/cp1252.h"

namespace blinkora {

namespace {

constexpr Rgb kYellow{255, 255, 0};

// lampColour is only ever set from the colour choices, so an unknown name is a slip elsewhere
// in the program; the lamp then lights in the colour it starts with rather than staying dark,
// so that the mark is still seen.
Rgb litColour(const std::string& name) {
    return colourByName(name).value_or(kYellow);
}

}  // namespace

std::optional<Rgb> colourByName(std::string_view name) {
    if (name == "clWhite") {
        return kWhite;
    }
    if (name == "clYellow") {
        return kYellow;
    }
    if (name == "clRed") {
        return Rgb{255, 0, 0};
    }
    if (name == "clLime") {
        return Rgb{0, 255, 0};
    }
    return std::nullopt;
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
    const Rgb colour = litColour(state_.lampColour);
    lamp_.setLampFill(colour, FillStyle::Solid);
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
    lamp_.setLampFill(kBlack, FillStyle::HorizontalHatch);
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
    speech_.speak(std::u32string(1, cp1252::toUnicode(code)));
}

}  // namespace blinkora
