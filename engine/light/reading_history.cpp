/*
 * Appends each reading, then drops from the front those more than spanMs older.
 */
#include "engine/light/reading_history.h"

namespace blinkora {

void ReadingHistory::add(const FrameReading& reading) {
    readings_.push_back(reading);
    while (readings_.front().timeMs < reading.timeMs - spanMs_) {
        readings_.pop_front();
    }
}

}  // namespace blinkora
