#pragma once

#include "engine/practice/practice_store.h"

class QWidget;

namespace blinkora {

// The practice windows keep their size among their settings, as "width" and "height".

// Gives the window the size kept in settings. A side missing, no number or not above 0 leaves
// the window as it is; a side above kLargestSide (a damaged store) is cut to it, so that no
// window comes up larger than a screen could hold.
void resizeAsKept(QWidget& window, const StoredSettings& settings);

// The window's size, to be kept with its settings.
StoredSettings sizeOf(const QWidget& window);

inline constexpr int kLargestSide = 4000;

}  // namespace blinkora
