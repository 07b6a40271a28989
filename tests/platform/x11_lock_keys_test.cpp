// Lock key presses on a real X server (the test environment's Xvfb, Qt on xcb).
#include "platform/x11_lock_keys.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <ostream>

#include "x11_lock_state.h"

namespace blinkora {
namespace {

// Tests, on the X server Qt itself runs on, that each press and release of a lock key flips that
// lock and no other. Each row pairs a key with the modifier bit that shows its lock. The fixture
// reads locks through Qt's own display connection, using the XKB helper that syncs first. Both
// tests run once per row.
struct LockCase {
    const char* name;
    LockKey key;
    unsigned mask;
    // Names the row in test listings instead of dumping its bytes.
    friend void PrintTo(const LockCase& row, std::ostream* out) { *out << row.name; }
};

class X11LockKeysTest : public testing::TestWithParam<LockCase> {
protected:
    void SetUp() override {
        ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"));
        auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
        ASSERT_NE(x11, nullptr);
        display_ = x11->display();
        ASSERT_NE(display_, nullptr);
    }

    // Only the row's bit counts, so a lock that is set elsewhere on the server does not change the
    // result.
    bool locked() const { return (test::lockedModifiers(display_) & GetParam().mask) != 0; }

    Display* display_ = nullptr;
    X11LockKeys keys_;
};

TEST_P(X11LockKeysTest, EachPressAndReleaseTogglesTheLock) {
    const bool before = locked();
    keys_.pressAndRelease(GetParam().key, 1);
    EXPECT_NE(locked(), before);
    // The argument changes here, yet the lock is still expected to flip back.
    keys_.pressAndRelease(GetParam().key, 0);
    EXPECT_EQ(locked(), before);
    keys_.pressAndRelease(GetParam().key, 1);
    EXPECT_NE(locked(), before);
    keys_.pressAndRelease(GetParam().key, 0);
    EXPECT_EQ(locked(), before);
}

TEST_P(X11LockKeysTest, LeavesTheOtherLockAlone) {
    // Checks the lock that is not under test.
    const unsigned other =
        GetParam().mask == test::kCapsLockMask ? test::kNumLockMask : test::kCapsLockMask;
    const unsigned before = test::lockedModifiers(display_) & other;
    keys_.pressAndRelease(GetParam().key, 1);
    EXPECT_EQ(test::lockedModifiers(display_) & other, before);
    // A second press restores this lock, so later tests start from the same lock state.
    keys_.pressAndRelease(GetParam().key, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, X11LockKeysTest,
    testing::Values(LockCase{"CapsLock", LockKey::CapsLock, test::kCapsLockMask},
                    LockCase{"NumLock", LockKey::NumLock, test::kNumLockMask}),
    [](const testing::TestParamInfo<LockCase>& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace blinkora
