#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/keying/hand_key.h"
#include "engine/keying/keyer.h"
#include "engine/keying/keying_session.h"
#include "engine/practice/practice_ports.h"

namespace blinkora {

// The control panel's speed fields as they read now, as typed.
class SpeedFields {
public:
    virtual ~SpeedFields() = default;
    virtual std::string speedText() const = 0;
    virtual std::string spaceText() const = 0;
};

// A fixed text for the sequencer to read, with the panel's Space at every word pause.
class FixedText final : public PanelText {
public:
    FixedText(std::string cp1252Text, const SpeedFields& fields)
        : text_(std::move(cp1252Text)), fields_(fields) {}

    std::int32_t textLength() const override;
    std::uint8_t codeAt(std::int32_t pos) const override;
    std::string spaceText() const override { return fields_.spaceText(); }

private:
    std::string text_;
    const SpeedFields& fields_;
};

// A practice run's playback on the program's keying session: its own text, the panel's speed
// fields (or the usual timing set) and output boxes, the tone if one is given, never speech. Any
// other start() of the session (the panel's Start, an AutoPlay message) or the panel's Stop ends
// the run as Interrupted; a run whose text ran out ends as Finished. Interface thread only; the
// session and the fields must outlive it.
class SessionPracticePlayer final : public PracticePlayer, private PlaybackListener {
public:
    // tone, when given, sounds while a run's lamp is lit; it must outlive the player.
    SessionPracticePlayer(KeyingSession& session, const SpeedFields& fields,
                          const OutputOptions& options, ToneSound* tone = nullptr);
    ~SessionPracticePlayer() override;

    // Throws Error, with nothing left playing, when the run is in the lamp's timing and the
    // panel's Speed or Space is not a positive number.
    void play(std::string cp1252Text, std::function<void(RunEnd)> ended) override;
    // Stops this player's run and darkens a lit lamp, through the outputs so that the lock
    // lights are set back too; another playback is left alone.
    void stop() override;
    void setTiming(const PracticeTiming& timing) override { timing_ = timing; }
    bool voiceChecked() const override { return options_.voiceChecked(); }
    int speedWpm() const override;
    int spaceWpm() const override;
    std::string spaceText() const override { return fields_.spaceText(); }

private:
    void playbackEnded(PlaybackEnd how) override;
    // Ends any playback, darkening a lit lamp through the outputs.
    void stopSession();

    KeyingSession& session_;
    const SpeedFields& fields_;
    const OutputOptions& options_;
    ToneSound* tone_;
    PracticeTiming timing_;
    std::unique_ptr<FixedText> text_;
    std::function<void(RunEnd)> ended_;
};

// The lamp under the learner's hand, through the session's outputs.
class SessionHandKey final : public HandKey {
public:
    explicit SessionHandKey(KeyingSession& session) : session_(session) {}
    void keyDown() override { session_.lampOn(); }
    void keyUp() override { session_.lampOff(); }

private:
    KeyingSession& session_;
};

}  // namespace blinkora
