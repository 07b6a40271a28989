#pragma once

#include <string>

namespace blinkora {

// Where a window hands a text for the lamp to flash (the control panel's text area). Called on
// the interface thread; may throw Error, which the caller's handler guard shows.
class TextDestination {
public:
    virtual ~TextDestination() = default;
    // Replaces the whole text with cp1252 (Windows-1252 bytes).
    virtual void replaceText(const std::string& cp1252) = 0;
};

}  // namespace blinkora
