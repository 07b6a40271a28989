/*
 * Computes how long the lamp's sequencer takes to play text, using the same whole-number timing as
 * the panel. Speed sets the unit and Space sets the step between characters and the word pause.
 * Each character's time comes from its pattern-table runs, and the PARIS figure is simply the word
 * "paris " timed through the same path.
 */
#include "engine/practice/playback_speed.h"

#include <cstdint>

#include "engine/morse/pattern_table.h"

namespace blinkora {
namespace {

// From the step that takes the character to the step that takes the next one.
long characterMs(const Lookup& found, long unit, long step, long wordPause) {
    if (found.kind == LookupKind::WordPause) {
        return wordPause + step;
    }
    long ms = step;
    for (std::int32_t slot = found.pattern.firstSlot; slot < 6; ++slot) {
        const RunSlot& run = found.pattern.slots[static_cast<std::size_t>(slot)];
        // Each run is a lead unit plus, per mark, 2 × markUnits lit units and one dark unit. At
        // Speed 10 (unit 71), a run of one dot is 71 + (142 + 71) = 284 ms.
        ms += unit + run.repeats * (2 * run.markUnits * unit + unit);
    }
    return ms;
}

}  // namespace

long playingMs(std::string_view cp1252Text, int speed, int space) {
    // Integer division: Speed 10 gives 71 ms, and Speed 3 gives 236 ms.
    const long unit = 710 / speed;
    const long step = 1600 / space;
    const long wordPause = 1200 / space;
    long ms = 0;
    for (char c : cp1252Text) {
        const Lookup found = lookup(static_cast<std::uint8_t>(c));
        // Nothing after an end-of-playback code is counted, just as the sequencer stops there.
        if (found.kind == LookupKind::EndOfPlayback) {
            break;
        }
        ms += characterMs(found, unit, step, wordPause);
    }
    return ms;
}

std::optional<PlaybackSpeed> playbackSpeed(int speed, int space) {
    if (speed < 1 || space < 1) {
        return std::nullopt;
    }
    PlaybackSpeed result;
    result.unitMs = 710 / speed;
    result.dotMs = 2 * result.unitMs;
    const long word = playingMs("paris ", speed, space);
    // The word > 0 guard avoids dividing by zero; the figure is 60 000 ms divided by the time of
    // one "paris ".
    result.parisWordsPerMinute = word > 0 ? 60'000.0 / static_cast<double>(word) : 0;
    return result;
}

}  // namespace blinkora
