// Lock keys in an application that does not draw on X11 (offscreen Qt) while an X server is
// reachable through DISPLAY: the adapter must not reach for that server's keyboard.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <cstdlib>

#include "platform/x11_lock_keys.h"
#include "x11_lock_state.h"

namespace blinkora {
namespace {

TEST(X11LockKeysOffscreen, PressesReachNoServer) {
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("offscreen"));
    Display* display = XOpenDisplay(nullptr);
    ASSERT_NE(display, nullptr) << "the test environment's X server is not reachable";
    const unsigned before = test::lockedModifiers(display);

    X11LockKeys keys;
    keys.pressAndRelease(LockKey::CapsLock, 1);
    keys.pressAndRelease(LockKey::NumLock, 1);

    EXPECT_EQ(test::lockedModifiers(display), before);
    XCloseDisplay(display);
}

}  // namespace
}  // namespace blinkora
