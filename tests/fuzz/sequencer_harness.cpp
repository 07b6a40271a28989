#include "tests/fuzz/sequencer_harness.h"

#include "engine/text/cp1252.h"
#include "engine/text/errors.h"
#include "engine/text/integer_parse.h"
#include "tests/fuzz/fuzz_check.h"

namespace blinkora::fuzz {

namespace {

constexpr Rgb kLit{255, 255, 0};  // the lamp's colour at start, LampColour::Yellow

}  // namespace

SequencerHarness::SequencerHarness(const Settings& settings, std::size_t takeLimit)
    : settings_(settings), takeLimit_(takeLimit), session_({clock_, *this, *this, *this}) {
    session_.attachLamp(this, this);
    session_.attachOptions(this);
    session_.signal().screenMode = settings.screen;
    // A timer's tick runs with that timer enabled and the other two off.
    session_.setTickGuard([this](const std::function<void()>& step) {
        handle([this, &step] {
            if (session_.kjore().enabled() && taken_.size() == takeLimit_) {
                session_.stop();
            } else {
                step();
            }
        });
    });
}

void SequencerHarness::run() {
    session_.initialise();
    session_.setLoop(settings_.loop);
    handle([this] { session_.start(*this, settings_.speed, settings_.space); });
    while (!clock_.runUntilIdle()) {
    }
    FUZZ_CHECK(!session_.playing());
    FUZZ_CHECK(!session_.pa().enabled() && !session_.av().enabled() && !session_.kjore().enabled());
    FUZZ_CHECK(!lit_);
}

void SequencerHarness::handle(const std::function<void()>& step) {
    try {
        step();
    } catch (const Error&) {
        // The error box; the rest of the handler's steps are skipped.
    }
    checkBetweenHandlers();
}

void SequencerHarness::checkBetweenHandlers() const {
    FUZZ_CHECK(int{session_.pa().enabled()} + int{session_.av().enabled()} +
                   int{session_.kjore().enabled()} <=
               1);
    FUZZ_CHECK(lit_ == session_.av().enabled());
    FUZZ_CHECK(session_.state().slotIndex >= 0 && session_.state().slotIndex <= 6);
    FUZZ_CHECK(session_.state().charPos >= 0 && session_.state().charPos <= textLength() + 1);
    FUZZ_CHECK(capsOn_ == (settings_.capsLock && lit_));
    FUZZ_CHECK(numOn_ == (settings_.numLock && lit_));
    if (!settings_.screen) {
        FUZZ_CHECK(background_ == kNavy);
    } else if (lit_) {
        FUZZ_CHECK(background_ == kLit);
    }
}

void SequencerHarness::setLampFill(Rgb colour, FillStyle style) {
    if (style == FillStyle::Solid) {
        lampOn(colour);
    } else {
        FUZZ_CHECK(colour == kBlack);
        lampOff();
    }
}

// A mark starts one unit after its character was taken or after the previous mark of its run,
// two units after the last mark of the run before.
void SequencerHarness::lampOn(Rgb colour) {
    FUZZ_CHECK(!lit_ && colour == kLit);
    const std::int64_t unit = session_.state().unitMs;
    gapBeforeMs_ = clock_.nowMs() - darkSinceMs_;
    FUZZ_CHECK(gapBeforeMs_ == unit || (!firstMarkOfCharacter_ && gapBeforeMs_ == 2 * unit));
    lit_ = true;
    litSinceMs_ = clock_.nowMs();
}

// A mark is lit for two units per dot length; neighbouring runs differ in mark length, so the
// gap before a mark was one unit exactly when it continues the run of the mark before it.
void SequencerHarness::lampOff() {
    FUZZ_CHECK(lit_);
    const std::int64_t unit = session_.state().unitMs;
    const std::int64_t litMs = clock_.nowMs() - litSinceMs_;
    FUZZ_CHECK(litMs % (2 * unit) == 0);
    const auto units = static_cast<int>(litMs / (2 * unit));
    FUZZ_CHECK(units == 1 || units == 3 || units == 6);
    if (!firstMarkOfCharacter_) {
        FUZZ_CHECK((units == previousUnits_) == (gapBeforeMs_ == unit));
    }
    previousUnits_ = units;
    firstMarkOfCharacter_ = false;
    markUnits_.push_back(units);
    lit_ = false;
    darkSinceMs_ = clock_.nowMs();
}

void SequencerHarness::setBackground(Rgb colour) {
    FUZZ_CHECK(settings_.screen);
    FUZZ_CHECK(colour == (lit_ ? kLit : kBlack));
    background_ = colour;
}

void SequencerHarness::play() {
    FUZZ_CHECK(settings_.click && lit_);
}

void SequencerHarness::pressAndRelease(LockKey key, int scanCode) {
    FUZZ_CHECK(scanCode == (lit_ ? 1 : 0));
    if (key == LockKey::CapsLock) {
        FUZZ_CHECK(settings_.capsLock);
        capsOn_ = !capsOn_;
    } else {
        FUZZ_CHECK(settings_.numLock);
        numOn_ = !numOn_;
    }
}

void SequencerHarness::speak(std::u32string_view character) {
    FUZZ_CHECK(settings_.voice && character.size() == 1 && !taken_.empty());
    const std::uint8_t code = cp1252::fromUnicode(character[0]);
    FUZZ_CHECK(code == static_cast<std::uint8_t>(taken_.back()));
    if (settings_.speechFails && code >= 0x80) {
        throw Error("speech failed");
    }
}

std::int32_t SequencerHarness::textLength() const {
    return static_cast<std::int32_t>(settings_.text.size());
}

std::uint8_t SequencerHarness::codeAt(std::int32_t pos) const {
    FUZZ_CHECK(pos >= 1 && pos <= textLength());
    return static_cast<std::uint8_t>(settings_.text[static_cast<std::size_t>(pos - 1)]);
}

// A character is taken one `kjore` interval after the previous one was done: after its last
// mark and the unit that ends the run, or after its word pause.
void SequencerHarness::showLetter(std::uint8_t code) {
    const std::int64_t now = clock_.nowMs();
    const std::int64_t interval = session_.kjore().interval();
    if (taken_.empty()) {
        FUZZ_CHECK(now == interval);
    } else if (taken_.back() == ' ') {
        FUZZ_CHECK(now - takenAtMs_ == divide(1200, parseInteger(settings_.space)) + interval);
    } else {
        FUZZ_CHECK(now - darkSinceMs_ == session_.state().unitMs + interval);
    }
    taken_.push_back(static_cast<char>(code));
    takenAtMs_ = now;
    darkSinceMs_ = now;
    firstMarkOfCharacter_ = true;
}

}  // namespace blinkora::fuzz
