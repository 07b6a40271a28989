#pragma once

#include "engine/timer.h"

namespace blinkora {

// Real time on the Qt event loop: precise single-shot QTimers behind the timer contract, and
// a blocking sleep of the calling thread.
class QtClock : public Clock {
public:
    std::unique_ptr<Timer> createTimer() override;
    void sleep(int ms) override;
    std::int64_t nowUs() const override;
};

}  // namespace blinkora
