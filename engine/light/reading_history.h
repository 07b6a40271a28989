#pragma once

#include <deque>

#include "engine/light/light_types.h"

namespace blinkora {

// The frame readings of the last spanMs of a stream's own time (the latest reading's time minus
// spanMs up to it), oldest first, for a plot of the light's brightness. Readings are added in
// time order; memory stays bounded by the number of frames in spanMs.
class ReadingHistory {
public:
    explicit ReadingHistory(double spanMs) : spanMs_(spanMs) {}

    void add(const FrameReading& reading);
    void clear() { readings_.clear(); }

    const std::deque<FrameReading>& readings() const { return readings_; }
    double spanMs() const { return spanMs_; }

private:
    double spanMs_;
    std::deque<FrameReading> readings_;
};

}  // namespace blinkora
