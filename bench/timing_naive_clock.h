#pragma once

#include <QTimer>
#include <chrono>
#include <memory>
#include <thread>

#include "engine/time/timer.h"
#include "platform/qt_clock.h"

namespace blinkora::bench {

// For comparison only: a clock that counts every countdown from the moment it is armed, on a
// precise QTimer, and sleeps for a length from when the sleep starts. Each late tick and each
// handler's own running time then pushes back every later lamp change.
class NaiveClock : public Clock {
public:
    std::unique_ptr<Timer> createTimer() override { return std::make_unique<NaiveTimer>(); }
    void sleep(int ms) override {
        if (ms > 0) {
            std::this_thread::sleep_for(std::chrono::milliseconds(ms));
        }
    }
    std::int64_t nowUs() const override { return steadyTimeSource().nowUs(); }

private:
    class NaiveTimer : public Timer {
    public:
        NaiveTimer() {
            timer_.setSingleShot(true);
            timer_.setTimerType(Qt::PreciseTimer);
            QObject::connect(&timer_, &QTimer::timeout, &timer_, [this] { countdownExpired(); });
        }

    protected:
        void startCountdown(int ms) override { timer_.start(ms); }
        void cancelCountdown() override { timer_.stop(); }

    private:
        QTimer timer_;
    };
};

}  // namespace blinkora::bench
