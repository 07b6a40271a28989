/*
 * Formats a local time the way the store keeps it, and reads a whole-number setting, falling back
 * when it is missing or unreadable.
 */
#include "engine/practice/practice_store.h"

#include <cstdio>
#include <stdexcept>
#include <string>

namespace blinkora {

std::string storedDateTime(const LocalDateTime& time) {
    // Room for the 19 characters plus the terminator; snprintf cuts off anything longer instead of
    // overrunning.
    char text[32] = {};
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", time.year, time.month,
                  time.day, time.hour, time.minute, time.second);
    return text;
}

int storedNumber(const StoredSettings& settings, const std::string& name, int otherwise) {
    const auto found = settings.find(name);
    if (found == settings.end()) {
        return otherwise;
    }
    try {
        // Leading blanks are skipped and reading stops at the first non-digit: "12abc" gives 12.
        return std::stoi(found->second);
    } catch (const std::exception&) {  // no number, or out of range
        return otherwise;
    }
}

}  // namespace blinkora
