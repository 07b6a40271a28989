#include "engine/practice/practice_store.h"

#include <cstdio>

namespace blinkora {

std::string storedDateTime(const LocalDateTime& time) {
    char text[32] = {};
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", time.year, time.month,
                  time.day, time.hour, time.minute, time.second);
    return text;
}

}  // namespace blinkora
