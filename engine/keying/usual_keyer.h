#pragma once

#include <cstdint>
#include <vector>

#include "engine/keying/keyer.h"
#include "engine/keying/signal_outputs.h"
#include "engine/morse/usual_timing.h"
#include "engine/time/timer.h"

namespace blinkora {

// Plays a text in the usual Morse timing (engine/morse/usual_timing.h) through the same outputs
// as the sequencer, on one timer of its own. The characters are the pattern table's (the error
// mark a single mark of six dots); a run of k word spaces is a word gap and k - 1 more word gaps'
// extra over a character gap; the end of the text (code 0) and a line break end it. The first
// mark comes one character gap after start(). The text is read afresh at every character, and
// never shown or spoken: it is for practice runs. Each edge falls on the millisecond nearest
// its exact time from the start, so no rounding adds up over a long text. Interface thread only.
class UsualKeyer {
public:
    // timer is this keyer's alone; its tick handler is the caller's to route to tick().
    UsualKeyer(Timer& timer, SignalOutputs& outputs);

    // Plays text (which must outlive the playback) from its first character at speed.
    void start(const PanelText& text, UsualSpeed speed);
    // Ends the playback with the timer off; the lamp is left as it is.
    void stop();
    // The timer's step: lights or darkens the lamp and arms the next edge, or ends.
    void tick();

    bool lit() const { return lit_; }

private:
    // Takes the next character after any word spaces; false at the end of the text. Adds the
    // dark before it to the ideal time.
    bool takeNextCharacter();
    void armAfter(double ms);

    Timer& timer_;
    SignalOutputs& outputs_;
    const PanelText* text_ = nullptr;
    UsualLengths lengths_;
    std::int32_t charPos_ = 0;
    std::vector<std::int32_t> marks_;  // the character's marks in dots
    std::size_t nextMark_ = 0;
    bool lit_ = false;
    double idealMs_ = 0;          // the exact time of the edge just armed, from start()
    std::int64_t armedAtMs_ = 0;  // the same, to the millisecond
};

}  // namespace blinkora
