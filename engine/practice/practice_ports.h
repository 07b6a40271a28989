#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/practice/practice_timing.h"

namespace blinkora {

// How a practice run's playback came to an end.
enum class RunEnd {
    Finished,     // the whole text was played
    Interrupted,  // another playback took the lamp (the control panel's Start, an AutoPlay
                  // message): the run is not scored
};

// The lamp as a practice run uses it: plays the run's own text through the same keying and
// outputs as the control panel's Start, never touching the panel's text. Interface thread only.
class PracticePlayer {
public:
    virtual ~PracticePlayer() = default;

    // Starts playing `cp1252Text` (lower-case Windows-1252 bytes, groups separated by spaces),
    // with the panel's Speed, Space, size, colour, "Click", "CpsL LED" and "NumL LED" settings,
    // and without speech. `ended` is called exactly once, later, from the event loop (never
    // from within play()), unless stop() comes first. May throw Error when the panel's settings
    // cannot be used (a Speed that is not a number).
    virtual void play(std::string cp1252Text, std::function<void(RunEnd)> ended) = 0;
    // Ends the playback at once and darkens the lamp; its `ended` is then never called. A no-op
    // when nothing of this player's is playing.
    virtual void stop() = 0;
    // The timing of the runs played from the next play() on; the lamp's own until set.
    virtual void setTiming(const PracticeTiming& timing) = 0;
    // The control panel's "Voice (read first)" box.
    virtual bool voiceChecked() const = 0;
    // The control panel's Speed in words per minute, for the results; 0 when it is not a number.
    virtual int speedWpm() const = 0;
    // The control panel's Space in words per minute; 0 when it is not a number.
    virtual int spaceWpm() const = 0;
    // The control panel's Space as typed, for the results.
    virtual std::string spaceText() const = 0;
};

// Where "Save results..." puts the results. Interface thread only.
class ResultsFile {
public:
    virtual ~ResultsFile() = default;
    // Asks the user for the file to write (UTF-8 path); empty when the user cancelled.
    virtual std::string choosePath() = 0;
    // Writes `cp1252Text` to the file as UTF-8, replacing it. Throws Error, naming the file and
    // the reason, when it cannot be written completely; the file is then left as it was.
    virtual void write(const std::string& path, std::string_view cp1252Text) = 0;
};

}  // namespace blinkora
