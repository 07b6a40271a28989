// The key practice window keeping its sittings and settings in a real store.

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include "platform/sqlite_practice_store.h"
#include "tests/platform/practice_store_support.h"
#include "tests/support/fake_hand_key.h"
#include "tests/support/keying_timings.h"
#include "tests/support/manual_tick_clock.h"
#include "windows/key_practice/key_area.h"
#include "windows/key_practice/key_practice_window.h"

namespace blinkora::testing {
namespace {

// A fixed clock time, so the sitting's stored start time can be checked exactly.
class StaticLocalTime : public LocalTime {
public:
    LocalDateTime now() const override { return {2026, 3, 4, 20, 0, 0}; }
};

struct KeptKeyPractice {
    // The store is opened before the window is told to keep progress in it. The window takes no
    // clock time from the store.
    explicit KeptKeyPractice(const std::string& path) : store(path) {
        window.keepProgressIn(store, localTime);
        window.show();
    }
    void keyBySpaceBar(std::string_view text) {
        auto* area = window.findChild<KeyArea*>(QStringLiteral("keyArea"));
        const auto space = [area](QEvent::Type type) {
            QKeyEvent event(type, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
            QApplication::sendEvent(area, &event);
        };
        // Each lit span presses the space bar and each dark span releases it, and the simulated
        // clock is advanced by the span's length after the event. The window's ticks then see the
        // keying at its planned pace.
        for (const LightSpan& span : keyingTimings(text, KeyingPlan{})) {
            space(span.lit ? QEvent::KeyPress : QEvent::KeyRelease);
            clock.now += span.durationMs;
        }
        // The final release makes sure the key ends up up. The extra 1000 ms give a gap long
        // enough for the window to close the last character.
        space(QEvent::KeyRelease);
        clock.now += 1000;  // the last character's gap, seen at the window's next tick
    }
    QString shownText() const {
        return window.findChild<QPlainTextEdit*>(QStringLiteral("readText"))->toPlainText();
    }

    SqlitePracticeStore store;
    StaticLocalTime localTime;
    FakeHandKey key;
    ManualTickClock clock;
    KeyPracticeWindow window{key, clock};
};

TEST(KeyPracticeProgress, ASittingIsKeptAtClearAndTheTextToKeyIsTakenUp) {
    StoreFolder folder;
    {
        // The inner scope destroys the window and the store, so the reopened practice below reads
        // only what was written to disk.
        KeptKeyPractice practice(folder.file());
        practice.window.findChild<QLineEdit*>(QStringLiteral("targetText"))
            ->setText(QStringLiteral("paris"));
        practice.keyBySpaceBar("paris");
        ASSERT_TRUE(QTest::qWaitFor([&] { return practice.shownText() == "paris "; }))
            << practice.shownText().toStdString();
        practice.window.findChild<QPushButton*>(QStringLiteral("clearButton"))->click();
        practice.window.hide();  // nothing keyed since Clear: no second sitting
    }
    KeptKeyPractice reopened(folder.file());
    // The text to key was kept as a setting and is restored when the window is reopened.
    EXPECT_EQ(reopened.window.findChild<QLineEdit*>(QStringLiteral("targetText"))->text(), "paris");
    const std::vector<KeySitting> sittings = reopened.store.latestKeySittings(10);
    ASSERT_EQ(sittings.size(), 1u);
    EXPECT_EQ(sittings[0].startedAt, "2026-03-04 20:00:00");
    EXPECT_EQ(sittings[0].target, "paris");
    // Besides the text keyed, the stored sitting keeps its speed, expected near 20 words per
    // minute at the default keying plan, and a duration above zero.
    EXPECT_EQ(sittings[0].keyed, "paris ");
    EXPECT_NEAR(sittings[0].report.wordsPerMinute, 20, 2);
    EXPECT_GT(sittings[0].durationMs, 0);
    EXPECT_FALSE(reopened.window.findChild<QLabel*>(QStringLiteral("storeNote"))->isVisible());
}

TEST(KeyPracticeProgress, AStoreThatCannotKeepSittingsSaysSoAndKeyingGoesOn) {
    StoreFolder folder;
    // A file that is not a database makes the store unusable; the window must say so and still
    // read keying.
    writeFile(folder.file(), "not a database");
    KeptKeyPractice practice(folder.file());
    auto* note = practice.window.findChild<QLabel*>(QStringLiteral("storeNote"));
    EXPECT_TRUE(note->isVisible());
    EXPECT_TRUE(note->text().startsWith(QStringLiteral("Progress is not being saved: ")));
    practice.keyBySpaceBar("km");
    EXPECT_TRUE(QTest::qWaitFor([&] { return practice.shownText() == "km "; }));
    practice.window.hide();
    // The unusable file is left exactly as it was, with nothing written over it.
    EXPECT_EQ(contents(folder.file()), "not a database");
}

}  // namespace
}  // namespace blinkora::testing
