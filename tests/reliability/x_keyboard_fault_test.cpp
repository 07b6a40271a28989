// The keyboard lights on an X server whose keyboard the program cannot drive. Runs on a private
// X server (start-broken-xserver.sh): one without the XTEST extension, one whose keyboard map
// has no lock keys; each test is run against its own kind of server.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QGuiApplication>
#include <string>

#include "platform/x11_lock_keys.h"
#include "tests/reliability/whole_program.h"
#include "windows/lamp/lamp_shape.h"
#include "windows/panel/panel_memo.h"
// X11 last: its macros break Qt's headers.
#include <X11/keysym.h>

#include "tests/platform/x11_lock_state.h"

namespace blinkora {
namespace {

class NoClick : public ClickSound {
public:
    void play() override {}
};

class NoSpeech : public SpeechService {
public:
    void speak(std::u32string_view) override {}
};

// The program's lock keys, counting the presses asked of them.
class CountedLocks : public LockKeys {
public:
    void pressAndRelease(LockKey key, int scanCode) override {
        ++presses;
        real.pressAndRelease(key, scanCode);
    }

    X11LockKeys real;
    int presses = 0;
};

class BrokenKeyboard : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"));
        display = XOpenDisplay(nullptr);
        ASSERT_NE(display, nullptr);
    }
    void TearDown() override {
        if (display != nullptr) {
            XCloseDisplay(display);
        }
    }

    bool hasXTest() const {
        int opcode = 0, event = 0, error = 0;
        return XQueryExtension(display, "XTEST", &opcode, &event, &error) != 0;
    }

    // Plays a text with both lights chosen: the lamp flashes, nothing is reported, and the
    // server's lock state stays as it was, also while the lamp is lit (where a working keyboard
    // shows both lights toggled).
    void playWithTheLights() {
        const unsigned before = test::lockedModifiers(display);
        testing::WholeProgram whole(click, speech, &locks);
        whole.form2.CheckBox2->setChecked(true);  // "CpsL LED"
        whole.form2.CheckBox5->setChecked(true);  // "NumL LED"
        whole.form2.Memo1->replaceText(QStringLiteral("ee"));
        whole.form2.Button1Click();
        whole.clock.advance(600);  // the first dot is lit
        EXPECT_EQ(whole.form1.Shape1->fillStyle(), FillStyle::Solid);
        EXPECT_EQ(test::lockedModifiers(display), before);
        ASSERT_TRUE(whole.clock.runUntilIdle(60000));

        EXPECT_EQ(locks.presses, 8);  // two dots: on and off, two lights each
        EXPECT_EQ(whole.session.state().charPos, 3);
        EXPECT_EQ(whole.form1.Shape1->fillStyle(), FillStyle::HorizontalHatch);
        EXPECT_TRUE(whole.errorBoxes.empty());
        EXPECT_EQ(test::lockedModifiers(display), before);
    }

    Display* display = nullptr;
    NoClick click;
    NoSpeech speech;
    CountedLocks locks;
};

TEST_F(BrokenKeyboard, WithoutXTestTheLightsAreSilentlyOff) {
    ASSERT_FALSE(hasXTest()) << "run this on an X server without XTEST";
    playWithTheLights();
}

TEST_F(BrokenKeyboard, WithoutLockKeysTheLightsAreSilentlyOff) {
    ASSERT_TRUE(hasXTest());
    ASSERT_EQ(XKeysymToKeycode(display, XK_Caps_Lock), 0) << "the keyboard map has Caps Lock";
    ASSERT_EQ(XKeysymToKeycode(display, XK_Num_Lock), 0) << "the keyboard map has Num Lock";
    playWithTheLights();
}

}  // namespace
}  // namespace blinkora
