#include "platform/x11_key_repeat.h"

// Qt first: the X11 headers below define macros (None, Bool, Status) that break Qt's headers.
#include <QGuiApplication>
// Detectable auto-repeat is an XKB request.
#include <X11/XKBlib.h>
#include <X11/Xlib.h>

namespace blinkora {

bool sendHeldKeysWithoutReleases() {
    // Offscreen Qt also answers with an X11 interface, whose display is then null.
    if (qGuiApp == nullptr || QGuiApplication::platformName() != QLatin1String("xcb")) {
        return false;
    }
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (x11 == nullptr || x11->display() == nullptr) {
        return false;
    }
    Bool supported = False;
    XkbSetDetectableAutoRepeat(x11->display(), True, &supported);
    return supported == True;
}

}  // namespace blinkora
