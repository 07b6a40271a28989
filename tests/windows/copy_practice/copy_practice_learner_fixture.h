#pragma once

// A shown "Copy practice" window with the fakes, driven by keys as a learner drives it.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QTest>
#include <QTextBrowser>

#include "platform/error_box.h"
#include "tests/support/sim_clock.h"
#include "tests/windows/copy_practice/copy_practice_fakes.h"
#include "windows/copy_practice/copy_practice_window.h"

namespace blinkora::testing {

class LearnerWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        setErrorBoxPresenter([this](const QString&, const QString& text) { errorBoxes << text; });
        window.setStartTimer(timers.createTimer());
        child<QSpinBox>("startDelay")->setValue(0);  // the tests of the delay set their own
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }
    void TearDown() override { setErrorBoxPresenter(nullptr); }

    template <typename T>
    T* child(const char* name) {
        T* found = window.findChild<T*>(QLatin1String(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    QLineEdit* copyField() { return child<QLineEdit>("copyField"); }
    QString resultText() { return child<QTextBrowser>("results")->toPlainText(); }
    QString status() { return child<QLabel>("status")->text(); }
    void pressEnter() { QTest::keyClick(copyField(), Qt::Key_Return); }
    void type(const QString& text) { QTest::keyClicks(copyField(), text); }
    // Enter with the given groups of lesson 1; what the player was handed.
    std::string start(int groups) {
        child<QSpinBox>("groupCount")->setValue(groups);
        pressEnter();
        return player.played.empty() ? std::string() : player.played.back();
    }

    FakePracticePlayer player;
    ManualTickClock clock;
    FixedLocalTime localTime;
    SimClock timers;  // the start delay's
    MemoryResultsFile file;
    CopyPracticeWindow window{player, clock, localTime, file};
    QStringList errorBoxes;
};

}  // namespace blinkora::testing
