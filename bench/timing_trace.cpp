/*
 * Wraps another time source and logs each reading, each sleep's start and end and each lamp paint,
 * with the process's running count of involuntary context switches. Events accumulate until clear,
 * and describe prints those within a time window relative to a chosen origin.
 */
#include "bench/timing_trace.h"

#include <sys/resource.h>

#include <cstdio>

namespace blinkora::bench {
namespace {

// Preemptions of this process so far: a jump across a late change means the kernel ran
// something else instead of us.
long involuntarySwitches() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_nivcsw;
}

const char* kindName(TracingTimeSource::Kind kind) {
    switch (kind) {
        case TracingTimeSource::Kind::Reading:
            return "reading";
        case TracingTimeSource::Kind::SleepStart:
            return "sleep";
        case TracingTimeSource::Kind::SleepEnd:
            return "woke";
        case TracingTimeSource::Kind::Paint:
            return "paint";
    }
    return "?";
}

}  // namespace

// Logging from a const reading works because events_ is mutable; every call appends one event, so
// the log grows until clear.
std::int64_t TracingTimeSource::nowUs() const {
    const std::int64_t now = inner_.nowUs();
    events_.push_back({Kind::Reading, now, 0, involuntarySwitches()});
    return now;
}

// The start and end times come straight from the inner source, so they are not logged as readings;
// the end minus the deadline is the oversleep.
void TracingTimeSource::sleepUntilUs(std::int64_t deadlineUs) {
    events_.push_back({Kind::SleepStart, inner_.nowUs(), deadlineUs, involuntarySwitches()});
    inner_.sleepUntilUs(deadlineUs);
    events_.push_back({Kind::SleepEnd, inner_.nowUs(), 0, involuntarySwitches()});
}

void TracingTimeSource::markPaint() {
    events_.push_back({Kind::Paint, inner_.nowUs(), 0, involuntarySwitches()});
}

std::string TracingTimeSource::describe(std::int64_t fromUs, std::int64_t toUs,
                                        std::int64_t originUs) const {
    std::string text;
    for (const Event& event : events_) {
        // Both ends of the window are inclusive.
        if (event.atUs < fromUs || event.atUs > toUs) {
            continue;
        }
        char line[160];
        // Only SleepStart events carry a deadline, so only they print an "until" time.
        if (event.kind == Kind::SleepStart) {
            std::snprintf(line, sizeof line, "      %+9.3f ms %s until %+.3f (preempted %ld)\n",
                          static_cast<double>(event.atUs - originUs) / 1000, kindName(event.kind),
                          static_cast<double>(event.deadlineUs - originUs) / 1000,
                          event.involuntarySwitches);
        } else {
            std::snprintf(line, sizeof line, "      %+9.3f ms %s (preempted %ld)\n",
                          static_cast<double>(event.atUs - originUs) / 1000, kindName(event.kind),
                          event.involuntarySwitches);
        }
        text += line;
    }
    return text;
}

}  // namespace blinkora::bench
