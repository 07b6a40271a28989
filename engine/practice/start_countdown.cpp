/*
 * Counts whole seconds down on a one-second timer, telling the listener each second left and
 * calling go once at zero. start(), cancel() and tick() share listener_ and left_.
 */
#include "engine/practice/start_countdown.h"

#include <utility>

namespace blinkora {

StartCountdown::StartCountdown(std::unique_ptr<Timer> timer) : timer_(std::move(timer)) {
    timer_->setEnabled(false);
    timer_->setInterval(1000);
    timer_->setOnTick([this] { tick(); });
}

void StartCountdown::start(int seconds, Listener listener) {
    cancel();
    listener_ = std::move(listener);
    left_ = seconds;
    if (left_ <= 0) {
        // go is moved out and listener_ cleared before it runs. If go starts a new countdown, the
        // new listener is not wiped afterwards.
        auto go = std::move(listener_.go);
        listener_ = {};
        go();
        return;
    }
    timer_->setEnabled(true);
    listener_.left(left_);
}

void StartCountdown::cancel() {
    timer_->setEnabled(false);
    listener_ = {};
}

void StartCountdown::tick() {
    if (--left_ > 0) {
        listener_.left(left_);
        return;
    }
    timer_->setEnabled(false);
    auto go = std::move(listener_.go);
    listener_ = {};
    go();
}

}  // namespace blinkora
