#include "platform/qt_clock.h"

#include <QTimer>
#include <algorithm>
#include <chrono>
#include <thread>

namespace blinkora {
namespace {

using SteadyClock = std::chrono::steady_clock;

// One countdown at a time on a single-shot precise QTimer (the default coarse timer may shift
// each interval by up to 5%). The countdown is kept as an absolute deadline and the QTimer is
// armed with the time left until it, so that the origin of a countdown can later be moved to
// the ideal time of the tick that armed it instead of the moment the handler ran.
class QtTimer : public Timer {
public:
    QtTimer() {
        timer_.setSingleShot(true);
        timer_.setTimerType(Qt::PreciseTimer);
        QObject::connect(&timer_, &QTimer::timeout, &timer_, [this] { countdownExpired(); });
    }

protected:
    void startCountdown(int ms) override {
        armUntil(SteadyClock::now() + std::chrono::milliseconds(ms));
    }
    void cancelCountdown() override { timer_.stop(); }

private:
    void armUntil(SteadyClock::time_point deadline) {
        deadline_ = deadline;
        const auto left =
            std::chrono::ceil<std::chrono::milliseconds>(deadline_ - SteadyClock::now());
        timer_.start(std::max(left, std::chrono::milliseconds(0)));
    }

    QTimer timer_;
    SteadyClock::time_point deadline_;
};

}  // namespace

std::unique_ptr<Timer> QtClock::createTimer() {
    return std::make_unique<QtTimer>();
}

void QtClock::sleep(int ms) {
    if (ms > 0) {
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
    }
}

std::int64_t QtClock::nowUs() const {
    return std::chrono::duration_cast<std::chrono::microseconds>(
               SteadyClock::now().time_since_epoch())
        .count();
}

}  // namespace blinkora
