#pragma once

class QMainWindow;

namespace blinkora {

// Lets the keyboard reach window's menu bar, which Qt leaves to the mouse on Linux: F10 opens
// the bar's first menu, Alt pressed and released alone highlights its first item; the arrow
// keys then move along the bar (items without a menu too), Enter chooses, Escape leaves. The
// captions stay as they are; a caption's own "&" mnemonic also works with Alt. Call once the
// menu bar is filled.
void reachMenuBarByKeyboard(QMainWindow* window);

}  // namespace blinkora
