/*
 * Turns a text into the light of a keyed lamp for tests. lengthsOf fixes the nominal mark and gap
 * lengths of the plan's timing style. keyText walks each character's pattern-table runs and has
 * SpanWriter append alternating lit and dark spans, with the plan's tempo and seeded jitter
 * applied. litSpans lays those spans on a time line, and expectedReading builds, from the same
 * pattern table, the text a perfect reader should return. feedReader replays spans into a
 * MorseReader, and characterErrors scores a reading against the expected text.
 */
#include "tests/support/keying_timings.h"

#include <algorithm>
#include <numeric>
#include <random>

#include "engine/morse/marks_to_code.h"
#include "engine/morse/pattern_table.h"

namespace blinkora::testing {
namespace {

// Nominal lengths in ms of the parts of a text in one timing style.
struct Lengths {
    double unit;           // lit length of markUnits 1 is 2 units (Program) or 1 (Usual)
    double sameRunGap;     // dark between two equal marks of one run
    double runChangeGap;   // dark where a run of dots meets one of dashes
    double charGap;        // dark between characters
    double wordGap;        // dark between characters across one space
    double markUnitScale;  // lit ms per markUnit
};

// Program timing divides integers, so Speed 6 and Space 6 give u 118, k 266 and s 200: a character
// gap of 2·118 + 266 = 502 ms and a word gap of 236 + 532 + 200 = 968 ms. Usual at 20 wpm gives 60
// ms dots, with the run-change gap equal to the same-run gap.
Lengths lengthsOf(const KeyingPlan& plan) {
    if (plan.style == TimingStyle::Usual) {
        const double dot = 1200.0 / plan.wpm;
        return {dot, dot, dot, plan.charGapDots * dot, plan.wordGapDots * dot, dot};
    }
    const double u = 710 / plan.speed;
    const double k = 1600 / plan.space;
    const double s = 1200 / plan.space;
    return {u, u, 2 * u, 2 * u + k, 2 * u + 2 * k + s, 2 * u};
}

class SpanWriter {
public:
    // The plan is held by reference, so it must outlive the writer; the generator restarts from
    // plan.seed in each writer, so repeated calls draw the same factors.
    SpanWriter(const KeyingPlan& plan) : plan_(plan), random_(plan.seed) {}
    void add(bool lit, double nominalMs, double tempo) {
        // No factor is drawn when jitter is 0, so the generator only advances for jittered plans;
        // tempo and jitter multiply.
        spans_.push_back({lit, nominalMs * tempo * (plan_.jitter > 0 ? factor() : 1.0)});
    }
    std::size_t size() const { return spans_.size(); }
    std::vector<LightSpan> take() { return std::move(spans_); }

private:
    double factor() {
        constexpr double kLeast = 0.2;
        // Only the normal factor is floored at kLeast; the uniform factor spans exactly [1 -
        // jitter, 1 + jitter].
        if (plan_.gaussianJitter) {
            std::normal_distribution<double> normal(1, plan_.jitter);
            return std::max(kLeast, normal(random_));
        }
        std::uniform_real_distribution<double> even(1 - plan_.jitter, 1 + plan_.jitter);
        return even(random_);
    }

    const KeyingPlan& plan_;
    std::mt19937 random_;
    std::vector<LightSpan> spans_;
};

// The spans of the text; characterEnds, if given, receives for each character the number of
// spans written once its last mark has ended.
std::vector<LightSpan> keyText(std::string_view text, const KeyingPlan& plan,
                               std::vector<std::size_t>* characterEnds) {
    const Lengths lengths = lengthsOf(plan);
    SpanWriter writer(plan);
    bool wordGapDue = false;
    bool anyMark = false;
    for (std::size_t index = 0; index < text.size(); ++index) {
        const auto code = static_cast<std::uint8_t>(text[index]);
        const Lookup found = lookup(code);
        // A word pause adds no span; it makes the next character's leading dark a word gap, and
        // only after a mark. Leading and trailing spaces therefore add nothing, and several in a
        // row still give one word gap.
        if (found.kind == LookupKind::WordPause) {
            wordGapDue = anyMark;
            continue;
        }
        // The index counts spaces too, so in "a b" the second letter's tempo is tempo(2).
        const double tempo = plan.tempo ? plan.tempo(index) : 1.0;
        if (anyMark) {
            writer.add(false, wordGapDue ? lengths.wordGap : lengths.charGap, tempo);
        }
        wordGapDue = false;
        const CharPattern& pattern = found.pattern;
        // Runs fill slots firstSlot to 5. runChangeGap separates consecutive runs and sameRunGap
        // separates the repeats of one run, so each character begins and ends lit.
        for (std::int32_t slot = pattern.firstSlot; slot < 6; ++slot) {
            const RunSlot& run = pattern.slots[static_cast<std::size_t>(slot)];
            if (slot > pattern.firstSlot) {
                writer.add(false, lengths.runChangeGap, tempo);
            }
            for (std::int32_t i = 0; i < run.repeats; ++i) {
                if (i > 0) {
                    writer.add(false, lengths.sameRunGap, tempo);
                }
                writer.add(true, lengths.markUnitScale * run.markUnits, tempo);
            }
        }
        anyMark = true;
        // Counted after the character's last lit span, so the entry is one past that span's index.
        if (characterEnds != nullptr) {
            characterEnds->push_back(writer.size());
        }
    }
    return writer.take();
}

}  // namespace

std::vector<LightSpan> keyingTimings(std::string_view text, const KeyingPlan& plan) {
    return keyText(text, plan, nullptr);
}

// The running time t is the end of span i once its duration is added; endsAfter[k] == i + 1 marks
// character k ending there. Example: lit 60, dark 60, lit 180 from 1000 give lit spans [1000,
// 1060] and [1120, 1300].
std::vector<LitSpan> litSpans(std::string_view text, const KeyingPlan& plan, double startMs,
                              std::vector<double>* characterEnds) {
    std::vector<std::size_t> endsAfter;
    const std::vector<LightSpan> spans = keyText(text, plan, &endsAfter);
    std::vector<LitSpan> lit;
    std::size_t nextEnd = 0;
    double t = startMs;
    for (std::size_t i = 0; i < spans.size(); ++i) {
        if (spans[i].lit) {
            lit.push_back({t, t + spans[i].durationMs});
        }
        t += spans[i].durationMs;
        for (; nextEnd < endsAfter.size() && endsAfter[nextEnd] == i + 1; ++nextEnd) {
            if (characterEnds != nullptr) {
                characterEnds->push_back(t);
            }
        }
    }
    return lit;
}

// Each run becomes repeats copies of '.' (markUnits 1) or '-' (any other), and codeForMarks maps
// the whole string. Spaces collapse as keyText's gaps do: a single ' ' between words, none at
// either end.
std::string expectedReading(std::string_view text) {
    std::string read;
    bool spaceDue = false;
    for (const char c : text) {
        const Lookup found = lookup(static_cast<std::uint8_t>(c));
        if (found.kind == LookupKind::WordPause) {
            spaceDue = !read.empty();
            continue;
        }
        if (spaceDue) {
            read.push_back(' ');
            spaceDue = false;
        }
        std::string marks;
        for (std::int32_t slot = found.pattern.firstSlot; slot < 6; ++slot) {
            const RunSlot& run = found.pattern.slots[static_cast<std::size_t>(slot)];
            marks.append(static_cast<std::size_t>(run.repeats), run.markUnits == 1 ? '.' : '-');
        }
        read.push_back(static_cast<char>(codeForMarks(marks)));
    }
    return read;
}

// Each span gets one light() call at its start. In dark spans idle() fires every idleEveryMs
// strictly before the span's end: 100 ms of dark with idleEveryMs 30 gets idle at +30, +60 and
// +90.
double feedReader(MorseReader& reader, const std::vector<LightSpan>& spans, double startMs,
                  double idleEveryMs) {
    double now = startMs;
    for (const LightSpan& span : spans) {
        reader.light(span.lit, now);
        const double end = now + span.durationMs;
        if (!span.lit && idleEveryMs > 0) {
            for (double t = now + idleEveryMs; t < end; t += idleEveryMs) {
                reader.idle(t);
            }
        }
        now = end;
    }
    // The last span's end is reported as a change to dark, and finish comes 1 ms later; that later
    // time is returned.
    reader.light(false, now);
    reader.finish(now + 1);
    return now + 1;
}

// Levenshtein distance kept in one row: row[j] is the distance from the first i read characters to
// the first j expected, and diagonal carries the previous row's row[j - 1]. "abc" against "abd"
// gives 1, and against an empty expected the result is read.size().
std::size_t characterErrors(std::string_view read, std::string_view expected) {
    std::vector<std::size_t> row(expected.size() + 1);
    std::iota(row.begin(), row.end(), std::size_t{0});
    for (std::size_t i = 1; i <= read.size(); ++i) {
        std::size_t diagonal = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= expected.size(); ++j) {
            const std::size_t substitute = diagonal + (read[i - 1] == expected[j - 1] ? 0 : 1);
            diagonal = row[j];
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, substitute});
        }
    }
    return row[expected.size()];
}

// All other fields keep their defaults: gaps of 3 and 7 dots, seed 1, uniform jitter, no tempo.
KeyingPlan usualPlan(double wpm, double jitter) {
    KeyingPlan plan;
    plan.wpm = wpm;
    plan.jitter = jitter;
    return plan;
}

KeyingPlan programPlan(int speed, int space, double jitter) {
    KeyingPlan plan;
    plan.style = TimingStyle::Program;
    plan.speed = speed;
    plan.space = space;
    plan.jitter = jitter;
    return plan;
}

}  // namespace blinkora::testing
