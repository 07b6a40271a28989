/*
 * Builds the path from the environment alone and creates nothing; an empty XDG_DATA_HOME fails the
 * leading '/' check as a relative one does, so HOME is used instead.
 */
#include "platform/practice_store_location.h"

#include <cstdlib>
#include <string_view>

namespace blinkora {

std::string practiceStorePath() {
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    // A relative XDG_DATA_HOME is invalid and to be ignored.
    if (dataHome != nullptr && std::string_view(dataHome).starts_with('/')) {
        return std::string(dataHome) + "/blinkora/practice.sqlite3";
    }
    const char* home = std::getenv("HOME");
    if (home == nullptr || *home == '\0') {
        return {};
    }
    return std::string(home) + "/.local/share/blinkora/practice.sqlite3";
}

}  // namespace blinkora
