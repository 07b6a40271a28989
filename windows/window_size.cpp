/*
 * Restores a window's size from stored settings and turns its current size into settings.
 */
#include "windows/window_size.h"

#include <QWidget>
#include <algorithm>
#include <string>

namespace blinkora {

void resizeAsKept(QWidget& window, const StoredSettings& settings) {
    // A default of 0 makes a missing side fail the check below.
    const int width = storedNumber(settings, "width", 0);
    const int height = storedNumber(settings, "height", 0);
    if (width > 0 && height > 0) {
        // For example, a stored 5000 by 700 comes out as 4000 by 700.
        window.resize(std::min(width, kLargestSide), std::min(height, kLargestSide));
    }
}

StoredSettings sizeOf(const QWidget& window) {
    // Sizes are stored as decimal strings, which storedNumber reads back.
    return {{"width", std::to_string(window.width())}, {"height", std::to_string(window.height())}};
}

}  // namespace blinkora
