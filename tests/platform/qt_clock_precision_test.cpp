// The clock wakes on its due times, not on the grid of Qt's default coarse timers, which may
// move a wake-up by up to 5 % of its interval onto a multiple of 25 ms of the monotonic
// clock's second. Due times 5 ms before such a multiple show it: a coarse timer never wakes
// them before the multiple, 5 ms (3.3 % of 150 ms) late; a precise one wakes them a fraction
// of a millisecond late. A busy machine makes every wake-up later, so each round of ticks is
// measured beside a precise QTimer of the same event loop, and only a round in which that
// reference was mostly on time decides.
#include <gtest/gtest.h>

#include <QTimer>
#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/qt_clock.h"
#include "tests/eventually.h"

namespace blinkora {
namespace {

constexpr std::int64_t kIntervalUs = 150'000;
constexpr std::int64_t kGridUs = 50'000;
constexpr std::int64_t kBeforeGridUs = 5'000;
constexpr int kTicksPerRound = 9;
constexpr int kRounds = 10;
// Shares of the interval: what a precise wake-up stays under on a machine quiet enough to
// tell, and what a round's reference must stay under for the machine to count as such.
constexpr double kClockLimit = 0.03;
constexpr double kQuietLimit = 0.01;

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// A precise single-shot QTimer chained from ideal due times, as the clock is.
class ReferenceTimer {
public:
    ReferenceTimer(TimeSource& time, std::int64_t firstDueUs) : time_(time), dueUs_(firstDueUs) {
        timer_.setSingleShot(true);
        timer_.setTimerType(Qt::PreciseTimer);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            lateness_.push_back(static_cast<double>(time_.nowUs() - dueUs_) / kIntervalUs);
            dueUs_ += kIntervalUs;
            arm();
        });
        arm();
    }
    const std::vector<double>& lateness() const { return lateness_; }

private:
    void arm() {
        timer_.start(static_cast<int>(std::max<std::int64_t>(0, dueUs_ - time_.nowUs()) / 1000));
    }

    TimeSource& time_;
    std::int64_t dueUs_;
    QTimer timer_;
    std::vector<double> lateness_;
};

struct Round {
    std::vector<double> clockLateness;
    std::vector<double> referenceLateness;
};

Round measureRound() {
    TimeSource& time = steadyTimeSource();
    QtClock clock(time);
    std::unique_ptr<Timer> timer = clock.createTimer();
    std::vector<std::int64_t> ticksUs;
    timer->setOnTick([&] { ticksUs.push_back(clock.nowUs()); });
    timer->setInterval(static_cast<int>(kIntervalUs / 1000));
    // Started 5 ms before a multiple of 50 ms, every due time lies there too: the interval is
    // a multiple of 50 ms and the clock does not drift. The reference runs halfway between.
    const std::int64_t startUs = (time.nowUs() / kGridUs + 2) * kGridUs - kBeforeGridUs;
    time.sleepUntilUs(startUs);
    timer->setEnabled(true);
    const ReferenceTimer reference(time, startUs + kIntervalUs / 2);
    Round round;
    if (!QTest::qWaitFor([&] { return ticksUs.size() >= kTicksPerRound; }, 60'000)) {
        return round;
    }
    for (std::size_t i = 0; i < ticksUs.size(); ++i) {
        const std::int64_t dueUs = startUs + static_cast<std::int64_t>(i + 1) * kIntervalUs;
        round.clockLateness.push_back(static_cast<double>(ticksUs[i] - dueUs) / kIntervalUs);
    }
    round.referenceLateness = reference.lateness();
    return round;
}

TEST(QtClockPrecision, TicksOnTheirDueTimesNotOnACoarseGrid) {
    for (int i = 0; i < kRounds; ++i) {
        const Round round = measureRound();
        ASSERT_FALSE(round.clockLateness.empty()) << "the clock stopped ticking";
        if (round.referenceLateness.empty() || median(round.referenceLateness) >= kQuietLimit) {
            continue;
        }
        EXPECT_LT(median(round.clockLateness), kClockLimit)
            << "lateness of each tick as a share of the interval: "
            << ::testing::PrintToString(round.clockLateness)
            << "; of the reference: " << ::testing::PrintToString(round.referenceLateness);
        return;
    }
    GTEST_SKIP() << "the machine was too busy in all " << kRounds
                 << " rounds to tell a coarse timer from a precise one";
}

}  // namespace
}  // namespace blinkora
