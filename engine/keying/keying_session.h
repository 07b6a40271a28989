#pragma once

#include <functional>
#include <memory>
#include <string_view>

#include "engine/keying/keyer.h"
#include "engine/keying/signal_outputs.h"
#include "engine/keying/tone_sound.h"
#include "engine/keying/usual_keyer.h"
#include "engine/morse/usual_timing.h"
#include "engine/time/timer.h"

namespace blinkora {

// The devices a playback drives and the time it runs on.
struct KeyingDevices {
    Clock& clock;
    ClickSound& click;
    LockKeys& locks;
    SpeechService& speech;
};

// How a playback ended, as the client that started it learns it.
enum class PlaybackEnd {
    TextEnded,  // the text ran out, or a line break ended it
    Failed,     // a step raised an Error (speech, the Space field at a word pause)
    Stopped,    // stop(), or clearRuns() between two marks of a character
    Replaced,   // another start() took the session over
};

// Whether a playback tells the character it plays, speaking it first as the "Voice (read
// first)" box says and showing it on the letter display, or keeps it to the lamp alone (a
// practice run, whose text must be read from the lamp): the letter display is then blank,
// whether "Show letter" shows it or not, and nothing is spoken.
enum class Answer { AsSet, Hidden };

// A client of the session that wants to know when the playback it started is over.
class PlaybackListener {
public:
    virtual ~PlaybackListener() = default;
    // Called once per playback, on the interface thread, after the step that ended it has run
    // (and after the tick guard has shown any error). The session is idle by then and the
    // listener may start again, except on Replaced: that is told from inside the new start(),
    // before it sets up its playback, and must not start another.
    virtual void playbackEnded(PlaybackEnd how) = 0;
};

// The program's one playback of Morse text: the keying state, the timers pa, av and kjore, the
// signal outputs and the sequencer. Windows show and forward; the session plays. Single
// interface thread; the devices, the views and every text source handed in must outlive the
// session or be detached first.
class KeyingSession {
public:
    // Runs one timer tick's step. The lamp window's guard turns an Error into the error box and
    // swallows it; without a guard (or after setTickGuard(nullptr)) the Error leaves the tick,
    // and tests see it from the clock.
    using TickGuard = std::function<void(const std::function<void()>& step)>;

    explicit KeyingSession(KeyingDevices devices);
    ~KeyingSession();
    KeyingSession(const KeyingSession&) = delete;
    KeyingSession& operator=(const KeyingSession&) = delete;

    // The views a playback draws on and the boxes it reads (Click, CpsL LED, NumL LED, Voice).
    // Until attached (or after null), the lamp and letter draw nothing and every box reads
    // unchecked.
    void attachLamp(LampSurface* lamp, LetterDisplay* letter);
    void attachOptions(const OutputOptions* options);
    void setTickGuard(TickGuard guard);

    // The lamp window's creation: unitMs 50, kjore interval 50, no runs, charPos 0, idle.
    void initialise();

    // Plays `text` from wherever charPos stands (its first character after initialise() or
    // stop()); the first character is taken one kjore interval later. Leaves kjore enabled,
    // unitMs = 710 / Speed and a kjore interval of 1600 / Space milliseconds (integer division).
    // A Speed or Space text that is not a positive number throws Error with kjore already
    // enabled and the timing set before it kept, so the text still plays. The text is read
    // afresh at every character, its spaceText() at every word pause. A playback still running
    // ends as Replaced for its client first. client may be null; otherwise it is told once how
    // this playback ends, and must outlive the playback or stop it first.
    // answer Hidden keeps this playback from speaking or showing its characters, whatever the
    // boxes say.
    void start(const PanelText& text, std::string_view speedText, std::string_view spaceText,
               PlaybackListener* client = nullptr, Answer answer = Answer::AsSet);
    // Plays `text` from its first character in the usual Morse timing at speed (see UsualKeyer),
    // through the same outputs, never speaking; otherwise as start(). For practice runs: the
    // control panel's own playback keeps the lamp's timing.
    void startUsual(const PanelText& text, UsualSpeed speed, PlaybackListener* client);
    // A tone that sounds while this playback's lamp is lit (null for none); it is silenced and
    // dropped when the playback ends or another starts.
    void setPlaybackTone(ToneSound* tone);

    // Ends the playback: no runs, charPos 0, every timer off; the lamp is left as it is. A no-op
    // for the timers when idle; the client learns Stopped.
    void stop();
    // Abandons the current character's runs (pa and av off); kjore is left as it is, so a
    // playback between two characters goes on. Ends a playback caught inside a character.
    void clearRuns();
    // "Loop": while on, the text starts over at its first character when fewer than
    // kLoopLookahead characters are left after the one just taken.
    void setLoop(bool on);

    // A hand key: the same lamp, click and lock lights as a played mark. Independent of any
    // playback; never throws.
    void lampOn();
    void lampOff();

    // True while a played mark is lit (in either timing).
    bool markLit() const { return av_->enabled() || usualKeyer_.lit(); }
    // True from start() until the playback ends (see PlaybackEnd).
    bool playing() const { return playing_; }
    // The client of the playback going on; null when idle or started without one.
    const PlaybackListener* client() const { return playing_ ? client_ : nullptr; }

    // The time the session runs on, for the windows' own timers.
    Clock& clock() const { return clock_; }
    const KeyingState& state() const { return state_; }
    // The lamp's colour and screen mode, which the control panel sets.
    SignalState& signal() { return signal_; }
    const SignalState& signal() const { return signal_; }
    const Timer& pa() const { return *pa_; }
    const Timer& av() const { return *av_; }
    const Timer& kjore() const { return *kjore_; }
    const Timer& usualTimer() const { return *usualTimer_; }

private:
    class Views;

    void tick(const std::function<void()>& step);
    // Ends the playback as `how` when no timer is left to carry it on.
    void settle(PlaybackEnd how);
    void end(PlaybackEnd how);
    // Ends a playback still running as Replaced, and readies the session for a new one.
    void beginPlayback(PlaybackListener* client);
    bool anyTimerEnabled() const;

    Clock& clock_;
    std::unique_ptr<Views> views_;
    std::unique_ptr<Timer> pa_;
    std::unique_ptr<Timer> av_;
    std::unique_ptr<Timer> kjore_;
    std::unique_ptr<Timer> usualTimer_;
    KeyingState state_;
    SignalState signal_;
    SignalOutputs outputs_;
    Sequencer sequencer_;
    UsualKeyer usualKeyer_;
    TickGuard guard_;
    bool playing_ = false;
    PlaybackListener* client_ = nullptr;
    ToneSound* tone_ = nullptr;
};

}  // namespace blinkora
