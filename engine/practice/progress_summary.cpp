/*
 * Turns the store's PracticeProgress into what the Progress window shows. totalsOf sums the days;
 * percentOf rounds shares to whole per cent; trendOf judges a character's last seven days against
 * all its runs; weakestFirst orders a copy of the characters by share right.
 */
#include "engine/practice/progress_summary.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <tuple>

namespace blinkora {

ProgressTotals totalsOf(const std::vector<DayProgress>& days) {
    ProgressTotals totals;
    for (const DayProgress& day : days) {
        ++totals.days;
        totals.practiceMs += day.practiceMs;
        totals.runs += day.runs;
        totals.keySittings += day.keySittings;
        // Days compare as "YYYY-MM-DD" text, which sorts like dates, so the greatest is the
        // latest; the empty start loses to any day.
        totals.lastDay = std::max(totals.lastDay, day.day);
    }
    return totals;
}

int percentOf(std::int64_t part, std::int64_t whole) {
    if (whole <= 0) {
        return 0;
    }
    // This is 100 * part / whole plus one half, rounded down: 1 of 8 gives (200 + 8) / 16 = 13, so
    // 12.5 rounds up.
    return static_cast<int>((200 * part + whole) / (2 * whole));
}

Trend trendOf(const CharacterProgress& character) {
    if (character.recentSent <= 0) {
        return Trend::NotLately;
    }
    // Every send lies in the recent window, so there is no earlier share to compare with.
    if (character.recentSent >= character.sent) {
        return Trend::New;
    }
    const double overall = static_cast<double>(character.right) / character.sent;
    const double recent = static_cast<double>(character.recentRight) / character.recentSent;
    // The spread uses the overall share as the expected one: overall 0.8 and 25 recent gives
    // sqrt(0.16 / 25) = 0.08, so the change must exceed 0.16.
    const double standardError = std::sqrt(overall * (1 - overall) / character.recentSent);
    const double least = std::max(kLeastTrend, 2 * standardError);
    if (recent - overall > least) {
        return Trend::Better;
    }
    return overall - recent > least ? Trend::Worse : Trend::Steady;
}

std::vector<CharacterProgress> weakestFirst(std::vector<CharacterProgress> characters) {
    // Shares compared as cross products, exactly: right_a / sent_a < right_b / sent_b.
    const auto key = [](const CharacterProgress& c) {
        // Unsent characters sort after sent ones (false before true), then by unsigned code, so
        // bytes above 127 come after the plain ones.
        return std::tuple(c.sent <= 0, static_cast<unsigned char>(c.character));
    };
    std::sort(characters.begin(), characters.end(), [&key](const auto& a, const auto& b) {
        if (a.sent > 0 && b.sent > 0) {
            const std::int64_t left = std::int64_t{a.right} * b.sent;
            const std::int64_t right = std::int64_t{b.right} * a.sent;
            if (left != right) {
                return left < right;
            }
            if (a.sent != b.sent) {
                return a.sent > b.sent;
            }
        }
        // Reached on equal shares with equal counts, or when either character was never sent.
        return key(a) < key(b);
    });
    return characters;
}

}  // namespace blinkora
