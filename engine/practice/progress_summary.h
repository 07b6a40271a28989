#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/practice/practice_store.h"

namespace blinkora {

// What the Progress window says of the kept practice, made from PracticeProgress.

// All days with practice together.
struct ProgressTotals {
    int days = 0;
    std::int64_t practiceMs = 0;
    int runs = 0;
    int keySittings = 0;
    std::string lastDay;  // "YYYY-MM-DD"; empty when there is no day
};

ProgressTotals totalsOf(const std::vector<DayProgress>& days);

// `part` of `whole` in whole per cent, rounded half up; 0 when whole is 0.
int percentOf(std::int64_t part, std::int64_t whole);

// How a character went over the last seven days with practice against all its runs.
enum class Trend {
    Better,
    Worse,
    Steady,
    New,        // sent only within the last seven days: nothing earlier to compare with
    NotLately,  // not sent within the last seven days
};

// The share right of the last seven days counts as changed when it lies further from the share
// over all runs than both kLeastTrend and twice the standard error of a share of that many
// characters. Below kLeastTrend (one character in twenty) a learner would not feel the change;
// within twice the standard error lie 95 % of the weeks of a learner whose accuracy did not
// change at all, so a few characters sent cannot make a trend by chance.
inline constexpr double kLeastTrend = 0.05;
Trend trendOf(const CharacterProgress& character);

// The characters with the lowest share right first; of two equal shares, the one sent more
// often first (more evidence of a weakness), then in order of the Windows-1252 code. A
// character never sent comes last.
std::vector<CharacterProgress> weakestFirst(std::vector<CharacterProgress> characters);

}  // namespace blinkora
