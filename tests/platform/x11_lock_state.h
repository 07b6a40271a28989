#pragma once

// Include after every Qt header: the X11 headers define macros (None, Bool, Status) that break
// Qt's headers.
#include <X11/XKBlib.h>
#include <X11/Xlib.h>

namespace blinkora::test {

inline constexpr unsigned kCapsLockMask = 0x02;  // Lock
inline constexpr unsigned kNumLockMask = 0x10;   // Mod2

// The locked modifiers of the core keyboard, after every request sent so far has been handled.
inline unsigned lockedModifiers(Display* display) {
    XSync(display, False);
    XkbStateRec state{};
    XkbGetState(display, XkbUseCoreKbd, &state);
    return state.locked_mods;
}

}  // namespace blinkora::test
