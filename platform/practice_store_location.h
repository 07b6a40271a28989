#pragma once

#include <string>

namespace blinkora {

// Where the practice store lives: $XDG_DATA_HOME/blinkora/practice.sqlite3 when XDG_DATA_HOME
// is an absolute path, else $HOME/.local/share/blinkora/practice.sqlite3. Empty when neither
// gives a place (no HOME).
std::string practiceStorePath();

}  // namespace blinkora
