#include "engine/morse/usual_timing.h"

#include <gtest/gtest.h>

namespace blinkora {
namespace {

struct LengthsCase {
    UsualSpeed speed;
    double dotMs, charGapMs, wordGapMs;
};

// Farnsworth gaps by the ARRL's t_a = (60 N - 37.2 M) / (M N) s over 19 units: 24/5 leaves
// t_a = 10.45 s, 550 ms a unit; 25/6 8.512 s, 448 ms a unit.
const LengthsCase kLengths[] = {
    {{20, 20}, 60, 180, 420},
    {{24, 5}, 50, 1650, 3850},
    {{25, 6}, 48, 1344, 3136},
    {{20, 30}, 60, 180, 420},  // an overall speed above the characters' is theirs
};

TEST(UsualTiming, LengthsWithAndWithoutFarnsworth) {
    for (const LengthsCase& c : kLengths) {
        SCOPED_TRACE(std::to_string(c.speed.characterWpm) + "/" +
                     std::to_string(c.speed.overallWpm));
        const UsualLengths lengths = usualLengths(c.speed);
        EXPECT_DOUBLE_EQ(lengths.dotMs, c.dotMs);
        EXPECT_DOUBLE_EQ(lengths.dashMs, 3 * c.dotMs);
        EXPECT_DOUBLE_EQ(lengths.markGapMs, c.dotMs);
        EXPECT_NEAR(lengths.charGapMs, c.charGapMs, 1e-9);
        EXPECT_NEAR(lengths.wordGapMs, c.wordGapMs, 1e-9);
    }
}

TEST(UsualTiming, WpmAndDotAreOneDefinition) {
    EXPECT_DOUBLE_EQ(dotMsOfWpm(15), 80);
    EXPECT_DOUBLE_EQ(wpmOfDotMs(80), 15);
}

TEST(UsualTiming, SpeedsAreClampedToTheRangeAndOverallToCharacter) {
    EXPECT_EQ(clampedSpeed({2, 1}), (UsualSpeed{kMinUsualWpm, kMinUsualWpm}));
    EXPECT_EQ(clampedSpeed({99, 70}), (UsualSpeed{kMaxUsualWpm, kMaxUsualWpm}));
    EXPECT_EQ(clampedSpeed({15, 20}), (UsualSpeed{15, 15}));
    EXPECT_EQ(clampedSpeed({15, 10}), (UsualSpeed{15, 10}));
}

}  // namespace
}  // namespace blinkora
