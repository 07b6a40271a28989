// A held key as an X server delivers it, on simulated time: the lamp's edges and the text read
// must be those of one press and one release, by the keyboard as by the mouse.
#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTest>
#include <vector>

#include "tests/support/fake_hand_key.h"
#include "tests/support/manual_tick_clock.h"
#include "windows/key_practice/key_area.h"
#include "windows/key_practice/key_practice_window.h"

namespace blinkora {
namespace {

// The lamp's edges with the simulated time of each.
class TimedHandKey : public HandKey {
public:
    explicit TimedHandKey(const testing::ManualTickClock& clock) : clock_(clock) {}
    void keyDown() override { edges.push_back({'D', clock_.now}); }
    void keyUp() override { edges.push_back({'U', clock_.now}); }

    struct Edge {
        char change;
        double ms;
        friend bool operator==(const Edge&, const Edge&) = default;
    };
    std::vector<Edge> edges;

private:
    const testing::ManualTickClock& clock_;
};

// How a hold reaches the window.
enum class Path {
    RepeatPairs,    // X11: a release and a press, both with the repeat's time stamp
    RepeatPresses,  // XKB's detectable auto-repeat: presses alone
    Mouse,          // a mouse button on the key area: no repeats
};

constexpr double kRepeatDelayMs = 660;
constexpr double kRepeatIntervalMs = 40;
constexpr double kPressMs = 2000;

// One window on its own simulated clock, held down once.
class HoldRig {
public:
    HoldRig() : key(clock), window(key, clock) {
        window.show();
        keyArea = window.findChild<KeyArea*>(QStringLiteral("keyArea"));
        clock.now = kPressMs;
    }

    // An event the way Qt hands it on: key, repeat mark and the X server's time stamp.
    void sendSpace(QEvent::Type type, bool repeat, double atMs) {
        QKeyEvent event(type, Qt::Key_Space, Qt::NoModifier, 0, 0, 0, QStringLiteral(" "), repeat);
        event.setTimestamp(static_cast<quint64>(atMs));
        QApplication::sendEvent(keyArea, &event);
    }

    // Moves the simulated clock to atMs, stopping one millisecond past the moment a stuck key
    // is found so that the window's next tick finds it exactly there.
    void advanceTo(double atMs) {
        const double stuckAt = kPressMs + KeyPractice::kStuckKeyMs + 1;
        if (clock.now < stuckAt && atMs > stuckAt) {
            clock.now = stuckAt;
            const std::size_t before = key.edges.size();
            EXPECT_TRUE(QTest::qWaitFor([&] { return key.edges.size() > before; }));
        }
        clock.now = atMs;
    }

    void hold(Path path, double holdMs) {
        const double releaseMs = kPressMs + holdMs;
        if (path == Path::Mouse) {
            QTest::mousePress(keyArea, Qt::LeftButton);
        } else {
            sendSpace(QEvent::KeyPress, false, kPressMs);
        }
        for (double at = kPressMs + kRepeatDelayMs; at < releaseMs; at += kRepeatIntervalMs) {
            advanceTo(at);
            if (path == Path::RepeatPairs) {
                sendSpace(QEvent::KeyRelease, true, at);
            }
            if (path != Path::Mouse) {
                sendSpace(QEvent::KeyPress, path == Path::RepeatPairs, at);
            }
        }
        advanceTo(releaseMs);
        if (path == Path::Mouse) {
            QTest::mouseRelease(keyArea, Qt::LeftButton);
        } else {
            sendSpace(QEvent::KeyRelease, false, releaseMs);
        }
    }

    // The text once the dark after the hold has lasted long enough to end a word: what the
    // window's next ticks make of it, waited for while it differs from `expected`. Where nothing
    // is to be read, the ticks of a tenth of a second would show a false reading; a machine too
    // busy to tick in that time lets such a case pass unproved, never fail.
    QString readAfterPause(const QString& expected) {
        clock.now += 20'000;
        auto* read = window.findChild<QPlainTextEdit*>(QStringLiteral("readText"));
        if (expected.isEmpty()) {
            QTest::qWait(100);
        } else {
            (void)QTest::qWaitFor([&] { return read->toPlainText().trimmed() == expected; });
        }
        return read->toPlainText();
    }

    testing::ManualTickClock clock;
    TimedHandKey key;
    KeyPracticeWindow window;
    KeyArea* keyArea = nullptr;
};

TEST(KeyHold, AHeldKeyIsOnePressAndOneRelease) {
    using Edge = TimedHandKey::Edge;
    const struct {
        const char* name;
        double holdMs;
        std::vector<Edge> edges;
        QString read;
    } holds[] = {
        {"0.3 s, no repeat", 300, {{'D', 2000}, {'U', 2300}}, QStringLiteral("e")},
        {"0.7 s, one repeat", 700, {{'D', 2000}, {'U', 2700}}, QStringLiteral("e")},
        {"1.5 s, 21 repeats", 1500, {{'D', 2000}, {'U', 3500}}, QStringLiteral("e")},
        // A stuck key: dark once the hold passed five seconds, and no mark read.
        {"6 s, stuck", 6000, {{'D', 2000}, {'U', 7001}}, QString()},
    };
    for (const auto& h : holds) {
        for (const Path path : {Path::RepeatPairs, Path::RepeatPresses, Path::Mouse}) {
            SCOPED_TRACE(::testing::Message() << h.name << ", path " << static_cast<int>(path));
            HoldRig rig;
            rig.hold(path, h.holdMs);
            EXPECT_EQ(rig.key.edges, h.edges);
            EXPECT_EQ(rig.readAfterPause(h.read).trimmed(), h.read);
        }
    }
}

}  // namespace
}  // namespace blinkora
