#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/qt_clock.h"

namespace blinkora::bench {

// A time source that keeps a record of how the clock uses it, so that a late lamp change can be
// taken apart: when the clock's QTimer woke it (its first reading after a quiet spell), how long
// the precise final wait overslept, and how long the tick took until the lamp was painted.
class TracingTimeSource : public TimeSource {
public:
    enum class Kind { Reading, SleepStart, SleepEnd, Paint };
    struct Event {
        Kind kind;
        std::int64_t atUs;
        std::int64_t deadlineUs;   // SleepStart only
        long involuntarySwitches;  // of the whole process, when the event was recorded
    };

    explicit TracingTimeSource(TimeSource& inner) : inner_(inner) {}

    std::int64_t nowUs() const override;
    void sleepUntilUs(std::int64_t deadlineUs) override;
    void markPaint();
    void clear() { events_.clear(); }

    // Each event from fromUs to toUs, one per line, times relative to originUs.
    std::string describe(std::int64_t fromUs, std::int64_t toUs, std::int64_t originUs) const;

private:
    TimeSource& inner_;
    mutable std::vector<Event> events_;
};

}  // namespace blinkora::bench
