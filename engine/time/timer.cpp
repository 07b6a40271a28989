#include "engine/time/timer.h"

namespace blinkora {

void Timer::setEnabled(bool enabled) {
    if (enabled == enabled_) {
        return;
    }
    enabled_ = enabled;
    if (enabled_) {
        restart();
    } else {
        cancelCountdown();
    }
}

void Timer::setInterval(int ms) {
    if (ms == interval_) {
        return;
    }
    interval_ = ms;
    if (enabled_) {
        restart();
    }
}

void Timer::countdownExpired() {
    // A backend may deliver an expiry that raced with a disable; it is no tick then.
    if (!enabled_) {
        return;
    }
    // The next countdown starts before the handler runs, so that a handler which disables
    // its own timer (the usual one-shot use) leaves nothing pending.
    restart();
    if (onTick_) {
        onTick_();
    }
}

void Timer::restart() {
    if (interval_ > 0) {
        startCountdown(interval_);
    } else {
        cancelCountdown();
    }
}

}  // namespace blinkora
