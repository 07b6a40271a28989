#pragma once

#include <functional>
#include <memory>

#include "engine/time/timer.h"

namespace blinkora {

// The moment a learner gets before a run's first group: counts whole seconds down on a timer
// of the program's clock, telling each second left, then that the run may start. Interface
// thread only, like its timer.
class StartCountdown {
public:
    // left: called with the seconds still to wait (from the delay down to 1), at the start and
    // then at every second; go: called once when they have passed.
    struct Listener {
        std::function<void(int left)> left;
        std::function<void()> go;
    };

    // timer: a disabled timer of the clock, owned from now on.
    explicit StartCountdown(std::unique_ptr<Timer> timer);

    // Starts counting `seconds` down, ending any count under way without telling it. Zero or
    // less calls go at once, from within this call.
    void start(int seconds, Listener listener);
    // Ends the count; nothing more is told. A no-op when none runs.
    void cancel();
    bool running() const { return timer_->enabled(); }

private:
    void tick();

    std::unique_ptr<Timer> timer_;
    Listener listener_;
    int left_ = 0;
};

}  // namespace blinkora
