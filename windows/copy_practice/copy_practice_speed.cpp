/*
 * Builds the one-line speed note for the next run. In the lamp's timing it turns the panel's Speed
 * and Space into PARIS words per minute and a dot length through playbackSpeed. In the usual
 * timing it shows the window's character and overall speeds, with a dot length from dotMsOfWpm.
 */
#include "windows/copy_practice/copy_practice_speed.h"

#include "engine/morse/usual_timing.h"
#include "engine/practice/playback_speed.h"

namespace blinkora {

namespace {

QString lampSpeedText(int speed, int space) {
    const auto figures = playbackSpeed(speed, space);
    // An empty result means these panel values give no playback, so the note says a run cannot
    // start instead of showing figures.
    if (!figures) {
        return QStringLiteral(
            "Speed: the control panel's Speed or Space is not a positive number, so a run "
            "cannot start.");
    }
    return QStringLiteral(
               "Speed %1, Space %2 (the control panel's): about %3 wpm by PARIS; a "
               "dot is lit %4 ms.")
        .arg(speed)
        .arg(space)
        .arg(figures->parisWordsPerMinute, 0, 'f', 1)
        .arg(figures->dotMs);
}

}  // namespace

QString runSpeedText(const PracticeTiming& timing, int speed, int space) {
    if (timing.kind == TimingKind::Lamp) {
        return lampSpeedText(speed, space);
    }
    // Any timing other than Lamp takes the usual speeds. The dot is rounded to whole milliseconds
    // here, while the lamp's PARIS speed keeps one decimal.
    return QStringLiteral("Usual Morse at %1 wpm, overall %2 wpm: a dot is lit %3 ms.")
        .arg(timing.usual.characterWpm)
        .arg(timing.usual.overallWpm)
        .arg(dotMsOfWpm(timing.usual.characterWpm), 0, 'f', 0);
}

}  // namespace blinkora
