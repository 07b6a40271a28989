#include "engine/practice/session_adapters.h"

#include "engine/text/errors.h"
#include "engine/text/integer_parse.h"

namespace blinkora {

std::int32_t FixedText::textLength() const {
    return static_cast<std::int32_t>(text_.size());
}

std::uint8_t FixedText::codeAt(std::int32_t pos) const {
    if (pos < 1 || pos > textLength()) {
        return 0;
    }
    return static_cast<std::uint8_t>(text_[static_cast<std::size_t>(pos - 1)]);
}

SessionPracticePlayer::SessionPracticePlayer(KeyingSession& session, const SpeedFields& fields,
                                             const OutputOptions& options, ToneSound* tone)
    : session_(session), fields_(fields), options_(options), tone_(tone) {}

SessionPracticePlayer::~SessionPracticePlayer() {
    stop();
}

void SessionPracticePlayer::play(std::string cp1252Text, std::function<void(RunEnd)> ended) {
    // The text being replaced may still be read by the run it belongs to: keep it until the
    // new start has ended that run (as Replaced, which calls that run's `ended`).
    auto text = std::make_unique<FixedText>(std::move(cp1252Text), fields_);
    // The session starts a text where the last playback left off: stopping whatever plays (a
    // run of ours, whose `ended` learns it, or the panel's text) puts it at the first character.
    stopSession();
    if (tone_ != nullptr) {
        tone_->prepare();  // the session's start delay is the tone's time to get ready
    }
    try {
        if (timing_.kind == TimingKind::Usual) {
            session_.startUsual(*text, clampedSpeed(timing_.usual), this);
        } else {
            session_.start(*text, fields_.speedText(), fields_.spaceText(), this, Answer::Hidden);
        }
        session_.setPlaybackTone(tone_);
    } catch (...) {
        // The session plays on after a bad Speed or Space, as the panel's Start does; a run
        // that cannot be timed as the panel says must not play at all.
        stop();
        throw;
    }
    text_ = std::move(text);
    ended_ = std::move(ended);
}

void SessionPracticePlayer::stop() {
    if (session_.client() != this) {
        return;
    }
    ended_ = nullptr;
    stopSession();
}

void SessionPracticePlayer::stopSession() {
    const bool lit = session_.markLit();
    session_.stop();
    if (lit) {
        session_.lampOff();
    }
}

namespace {

int numberOr0(const std::string& field) {
    try {
        return parseInteger(field);
    } catch (const Error&) {
        return 0;
    }
}

}  // namespace

int SessionPracticePlayer::speedWpm() const {
    return numberOr0(fields_.speedText());
}

int SessionPracticePlayer::spaceWpm() const {
    return numberOr0(fields_.spaceText());
}

void SessionPracticePlayer::playbackEnded(PlaybackEnd how) {
    auto ended = std::move(ended_);
    ended_ = nullptr;
    if (how != PlaybackEnd::Replaced) {
        // The panel's next Start begins at its own first character, not where this text ended.
        session_.stop();
    }
    if (ended) {
        ended(how == PlaybackEnd::TextEnded ? RunEnd::Finished : RunEnd::Interrupted);
    }
}

}  // namespace blinkora
