/*
 * Formats a wall-clock time of day as zero-padded hours, minutes and seconds.
 */
#include "engine/time/local_time.h"

#include <cstdio>

namespace blinkora {

std::string timeOfDayText(const LocalDateTime& time) {
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", time.hour, time.minute, time.second);
    return text;
}

}  // namespace blinkora
