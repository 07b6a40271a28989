#pragma once

#include <string>

namespace blinkora {

// A date and time of the local wall clock, as a person reads it.
struct LocalDateTime {
    int year = 1970;
    int month = 1;  // 1..12
    int day = 1;    // 1..31
    int hour = 0;   // 0..23
    int minute = 0;
    int second = 0;
};

// Where the local date and time come from. It is wall time: it can jump (the clock set, summer
// time), so it dates things and never measures a duration; TickClock does that.
class LocalTime {
public:
    virtual ~LocalTime() = default;
    virtual LocalDateTime now() const = 0;
};

// The time of day as "HH:MM:SS" (24 hours, two digits each).
std::string timeOfDayText(const LocalDateTime& time);

}  // namespace blinkora
