/*
 * Plays one Morse text at a time. The constructor builds four timers, the signal outputs, the
 * sequencer and the usual keyer, and sends every timer tick through tick(). tick() runs the step
 * under the guard and then settles the playback. beginPlayback() starts a playback and ends any
 * running one as Replaced. end() finishes it once no timer is left enabled and tells its client
 * exactly once. Views stands between the engine's references and whatever windows are attached at
 * the moment.
 */
#include "engine/keying/keying_session.h"

namespace blinkora {

namespace {

// The default guard runs the step with no handling, so an Error thrown by the step leaves the
// tick.
void runUnguarded(const std::function<void()>& step) {
    step();
}

}  // namespace

// The attached views behind the references the outputs and the sequencer hold: every call goes
// to the view attached at that moment, and to nothing while none is.
class KeyingSession::Views final : public LampSurface, public LetterDisplay, public OutputOptions {
public:
    void setLampFill(Rgb colour, FillStyle style) override {
        if (lamp != nullptr) {
            lamp->setLampFill(colour, style);
        }
    }
    void setBackground(Rgb colour) override {
        if (lamp != nullptr) {
            lamp->setBackground(colour);
        }
    }
    void showLetter(std::uint8_t code) override {
        if (letter != nullptr) {
            // A Hidden answer passes code 0 on, and the display shows nothing for that code.
            letter->showLetter(answer == Answer::AsSet ? code : std::uint8_t{0});
        }
    }
    bool clickChecked() const override { return options && options->clickChecked(); }
    bool capsLockChecked() const override { return options && options->capsLockChecked(); }
    bool numLockChecked() const override { return options && options->numLockChecked(); }
    bool voiceChecked() const override {
        return answer == Answer::AsSet && options && options->voiceChecked();
    }

    LampSurface* lamp = nullptr;
    LetterDisplay* letter = nullptr;
    const OutputOptions* options = nullptr;
    Answer answer = Answer::AsSet;
};

// Members are initialised in declaration order, so views_ and the timers exist before outputs_ and
// sequencer_ bind references to them.
KeyingSession::KeyingSession(KeyingDevices devices)
    : clock_(devices.clock),
      views_(std::make_unique<Views>()),
      pa_(clock_.createTimer()),
      av_(clock_.createTimer()),
      kjore_(clock_.createTimer()),
      usualTimer_(clock_.createTimer()),
      outputs_(signal_, *views_, *views_, devices.click, devices.locks, devices.speech),
      sequencer_(state_, {*pa_, *av_, *kjore_}, outputs_, *views_, *views_, clock_),
      usualKeyer_(*usualTimer_, outputs_),
      guard_(runUnguarded) {
    // This is av's interval only until the first startRun() sets it from unitMs.
    av_->setInterval(2000);
    // Wrapping each step in tick() means the playback is settled after every pa, av, kjore or
    // usual step.
    pa_->setOnTick([this] { tick([this] { sequencer_.paTimer(); }); });
    av_->setOnTick([this] { tick([this] { sequencer_.avTimer(); }); });
    kjore_->setOnTick([this] { tick([this] { sequencer_.kjoreTimer(); }); });
    usualTimer_->setOnTick([this] { tick([this] { usualKeyer_.tick(); }); });
}

KeyingSession::~KeyingSession() = default;

void KeyingSession::attachLamp(LampSurface* lamp, LetterDisplay* letter) {
    views_->lamp = lamp;
    views_->letter = letter;
}

void KeyingSession::attachOptions(const OutputOptions* options) {
    views_->options = options;
}

void KeyingSession::setTickGuard(TickGuard guard) {
    // A null guard restores runUnguarded, so guard_ is always callable.
    guard_ = guard ? std::move(guard) : TickGuard(runUnguarded);
}

void KeyingSession::initialise() {
    sequencer_.initialise();
    playing_ = false;
    client_ = nullptr;
}

void KeyingSession::start(const PanelText& text, std::string_view speedText,
                          std::string_view spaceText, PlaybackListener* client, Answer answer) {
    // The old client learns Replaced before the new text and answer are set.
    beginPlayback(client);
    views_->answer = answer;
    sequencer_.setText(text);
    sequencer_.enableCharacterTimer();
    sequencer_.setSpeed(speedText);
    sequencer_.setSpace(spaceText);
}

void KeyingSession::startUsual(const PanelText& text, UsualSpeed speed, PlaybackListener* client) {
    beginPlayback(client);
    // The lamp's own playback starts where it left off; a usual one leaves it at its start.
    sequencer_.stop();
    usualKeyer_.start(text, speed);
}

void KeyingSession::setPlaybackTone(ToneSound* tone) {
    // The old tone is released only when it is being replaced, so setting the same tone again
    // keeps it sounding.
    if (tone_ != nullptr && tone_ != tone) {
        tone_->keyUp();
    }
    tone_ = tone;
    outputs_.setTone(tone);
}

void KeyingSession::beginPlayback(PlaybackListener* client) {
    if (playing_) {
        end(PlaybackEnd::Replaced);
    }
    // A usual mark caught lit is darkened before its keyer is stopped.
    if (usualKeyer_.lit()) {
        outputs_.lampOff();
    }
    usualKeyer_.stop();
    setPlaybackTone(nullptr);
    client_ = client;
    playing_ = true;
}

void KeyingSession::stop() {
    usualKeyer_.stop();
    sequencer_.stop();
    settle(PlaybackEnd::Stopped);
}

void KeyingSession::clearRuns() {
    sequencer_.clearRuns();
    // This ends the playback only if kjore is also off; between characters the playback goes on.
    settle(PlaybackEnd::Stopped);
}

void KeyingSession::setLoop(bool on) {
    state_.loopOn = on;
}

void KeyingSession::lampOn() {
    outputs_.lampOn();
}

void KeyingSession::lampOff() {
    outputs_.lampOff();
}

void KeyingSession::tick(const std::function<void()>& step) {
    // completed stays false when the guard swallows an Error. Then, once no timer is left enabled,
    // the playback ends as Failed.
    bool completed = false;
    try {
        guard_([&step, &completed] {
            step();
            completed = true;
        });
    } catch (...) {
        // An escaping exception still settles the playback as Failed before it propagates.
        settle(PlaybackEnd::Failed);
        throw;
    }
    // For example, code 0 at the text's end arms nothing. All four timers are then off, so the
    // client learns TextEnded.
    settle(completed ? PlaybackEnd::TextEnded : PlaybackEnd::Failed);
}

void KeyingSession::settle(PlaybackEnd how) {
    if (playing_ && !anyTimerEnabled()) {
        end(how);
    }
}

void KeyingSession::end(PlaybackEnd how) {
    // client_ is copied and cleared before the call, so a listener that starts again from
    // playbackEnded keeps its new client.
    PlaybackListener* const client = client_;
    playing_ = false;
    setPlaybackTone(nullptr);
    client_ = nullptr;
    if (client != nullptr) {
        client->playbackEnded(how);
    }
}

bool KeyingSession::anyTimerEnabled() const {
    // usualTimer counts here, so a usual playback stays alive while it ticks.
    return pa_->enabled() || av_->enabled() || kjore_->enabled() || usualTimer_->enabled();
}

}  // namespace blinkora
