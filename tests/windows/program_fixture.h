#pragma once

// ProgramFixture: the whole program as the entry builds it, on simulated time and with
// recording devices, for GUI tests of the windows (offscreen).
//
// - clock: a SimClock; no timer ticks until a test calls clock.advance(ms) or runUntilIdle().
// - log: every device call ("click", "caps 1", "num 0", "speak U+0061"), stamped with the
//   simulated time in ms. click, locks and speech are the recording fakes of
//   tests/engine/recording_fakes.h: set speech.failure to make the next speech raise that
//   message, speech.durationMs to make it take simulated time.
// - program: the session and the three windows wired as the entry wires them (WiredProgram);
//   session, form1, form2, form3 name its parts. No window is shown.
// - lampShape(), letterLabel(): the lamp window's lamp and letter display, by object name.
// - errorBoxes: the {caption, text} of every error box a handler raised; no modal box opens.
//
// Use it with TEST_F(ProgramFixture, ...) or derive a fixture from it.

#include <gtest/gtest.h>

#include <QLabel>
#include <QString>
#include <utility>
#include <vector>

#include "platform/error_box.h"
#include "tests/engine/keying/recording_fakes.h"
#include "tests/support/sim_clock.h"
#include "tests/windows/wired_program.h"
#include "windows/lamp/lamp_shape.h"

namespace blinkora::testing {

struct ErrorBox {
    QString caption;
    QString text;
    friend bool operator==(const ErrorBox&, const ErrorBox&) = default;
};

class ProgramFixture : public ::testing::Test {
protected:
    ProgramFixture() {
        setErrorBoxPresenter([this](const QString& caption, const QString& text) {
            errorBoxes.push_back({caption, text});
        });
    }
    ~ProgramFixture() override { setErrorBoxPresenter(nullptr); }

    // The lamp window's lamp and letter display, found by their object names as a user's tool
    // would find them (null when missing).
    LampShape* lampShape() const { return form1.findChild<LampShape*>(QStringLiteral("Shape1")); }
    QLabel* letterLabel() const { return form1.findChild<QLabel*>(QStringLiteral("Label1")); }

    std::vector<ErrorBox> errorBoxes;
    SimClock clock;
    fakes::CallLog log{&clock};
    fakes::RecordingClick click{log};
    fakes::RecordingLocks locks{log};
    fakes::RecordingSpeech speech{log, clock};
    WiredProgram program{{clock, click, locks, speech}};
    KeyingSession& session = program.session;
    TForm1& form1 = program.form1;
    TForm2& form2 = program.form2;
    TForm3& form3 = program.form3;
};

}  // namespace blinkora::testing
