// The clock wakes on its due times, not on the grid of Qt's default coarse timers, which moves
// a wake-up by up to 5 % of its interval onto a multiple of 25 ms of the monotonic clock's
// second, earlier or later. A countdown of 150 ms due 5 ms before a multiple of 50 ms shows it:
// a coarse timer wakes it on the multiple, 5 ms (3.3 % of the interval) late.
//
// The wake-up is not measured in time, which a busy machine stretches at will, but raced
// against a precise QTimer of the same event loop, armed after the countdown and due 1 to 2 ms
// after it. Qt serves the timers that are due in the order of their due times, however late the
// loop gets to them, so a precise clock always ticks first; a coarse one, woken on the grid
// 5 ms after its due time, always ticks second.
#include <gtest/gtest.h>

#include <QTimer>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/qt_clock.h"
#include "tests/support/eventually.h"

namespace blinkora {
namespace {

constexpr int kIntervalMs = 150;
constexpr std::int64_t kGridUs = 50'000;
constexpr std::int64_t kBeforeGridUs = 5'000;
constexpr std::int64_t kReferenceAfterUs = 2'000;
// The race only decides when the reference was armed in time to be due after the countdown:
// a stall of the whole interval between arming the two makes it due at once.
constexpr std::int64_t kArmedBeforeUs = 5'000;
constexpr int kRaces = 8;
constexpr int kMaxAttempts = 40;

enum class First { Clock, Reference };

// Which of the two came first; nullopt when the race could not decide (or hung).
std::optional<First> race() {
    TimeSource& time = steadyTimeSource();
    QtClock clock(time);
    std::unique_ptr<Timer> countdown = clock.createTimer();
    std::vector<First> order;
    countdown->setOnTick([&] {
        countdown->setEnabled(false);
        order.push_back(First::Clock);
    });
    countdown->setInterval(kIntervalMs);
    time.sleepUntilUs((time.nowUs() / kGridUs + 2) * kGridUs - kBeforeGridUs);
    countdown->setEnabled(true);
    const std::int64_t dueUs = clock.nextDueUs().value_or(0);

    QTimer reference;
    reference.setSingleShot(true);
    reference.setTimerType(Qt::PreciseTimer);
    QObject::connect(&reference, &QTimer::timeout, [&] { order.push_back(First::Reference); });
    const std::int64_t armedUs = time.nowUs();
    reference.start(static_cast<int>((dueUs + kReferenceAfterUs - armedUs) / 1000));
    if (!QTest::qWaitFor([&] { return order.size() == 2; }, 60'000) ||
        armedUs > dueUs - kArmedBeforeUs) {
        return std::nullopt;
    }
    return order.front();
}

TEST(QtClockPrecision, TicksOnTheirDueTimesNotOnACoarseGrid) {
    int decided = 0;
    for (int attempt = 0; attempt < kMaxAttempts && decided < kRaces; ++attempt) {
        const std::optional<First> first = race();
        if (!first) {
            continue;
        }
        ++decided;
        ASSERT_EQ(*first, First::Clock)
            << "a precise timer due 2 ms after the clock's tick fired first (race " << decided
            << "): the clock woke on a coarse grid";
    }
    if (decided == 0) {
        GTEST_SKIP() << "the machine stalled for a whole interval in all " << kMaxAttempts
                     << " races";
    }
}

}  // namespace
}  // namespace blinkora
