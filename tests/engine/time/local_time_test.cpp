/*
 * Checks that timeOfDayText writes hours, minutes and seconds as two digits each, joined by
 * colons, and leaves out the date.
 */
#include "engine/time/local_time.h"

#include <gtest/gtest.h>

namespace blinkora {
namespace {

TEST(LocalTime, TimeOfDayHasTwoDigitsEach) {
    const struct {
        LocalDateTime time;
        const char* text;
    } cases[] = {
        {{2026, 1, 2, 0, 0, 0}, "00:00:00"},
        {{2026, 1, 2, 9, 5, 3}, "09:05:03"},
        {{2026, 12, 31, 23, 59, 59}, "23:59:59"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(timeOfDayText(c.time), c.text);
    }
}

}  // namespace
}  // namespace blinkora
