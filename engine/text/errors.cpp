#include "engine/text/errors.h"

#include <limits>

namespace blinkora {

std::string errorBoxText(std::string_view message) {
    std::string text(message);
    // Compared as an unsigned byte so that a Windows-1252 letter at the end (above 0x7F)
    // also sorts after the full stop.
    if (!text.empty() && static_cast<unsigned char>(text.back()) > '.') {
        text += '.';
    }
    return text;
}

int divide(int dividend, int divisor) {
    if (divisor == 0) {
        throw Error("Division by zero");
    }
    // The one quotient that does not fit an int (C++ leaves it undefined, the processor faults).
    // It is reported as the overflow it is, not as a division by zero.
    if (divisor == -1 && dividend == std::numeric_limits<int>::min()) {
        throw Error("Integer overflow");
    }
    return dividend / divisor;
}

}  // namespace blinkora
