#pragma once

#include <sys/types.h>

#include <cstdint>
#include <vector>

namespace blinkora::bench {

// A span of time in which the machine did not run a sleeping process when it was due.
struct Stall {
    int cpu;              // the processor the sleeper runs on
    std::int64_t fromUs;  // when the sleeper was due (steady clock)
    std::int64_t toUs;    // when it woke
};

// How punctually the machine itself wakes a sleeping process while this object lives: a child
// process (a fresh one, not a fork: a fork would make the bench copy every page it writes while
// the child lives) sleeps to absolute due times 1 ms apart and records how late each wake-up is. A
// lamp change that is late while this bare sleeper is late too was held up by the machine (a
// virtual machine whose host does not run it, say), not by the program.
class StallWatch {
public:
    struct Result {
        int sleeps = 0;  // over all processors
        double medianMs = 0;
        double p99Ms = 0;
        double maxMs = 0;
        std::vector<Stall> stalls;  // wake-ups later than kStallUs
    };
    static constexpr std::int64_t kStallUs = 2000;

    // Starts this program's own executable again as each sleeper (see runSleeperIfAsked()).
    StallWatch();
    ~StallWatch();
    StallWatch(const StallWatch&) = delete;
    StallWatch& operator=(const StallWatch&) = delete;

    // Ends the watch and tells what it saw; call once.
    Result finish();

    // In main(), before anything else: when the arguments ask for a sleeper of a watch, runs
    // it until killed and returns true.
    static bool runSleeperIfAsked(int argc, char** argv);

private:
    struct Shared;
    void stopSleepers();

    int cpus_ = 0;
    Shared* shared_ = nullptr;  // one per processor
    std::vector<pid_t> pids_;
};

}  // namespace blinkora::bench
