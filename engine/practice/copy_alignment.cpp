#include "engine/practice/copy_alignment.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "engine/morse/pattern_table.h"
#include "engine/practice/group_drawing.h"
#include "engine/text/cp1252.h"

namespace blinkora {
namespace {

// Character errors outweigh any number of space differences a copy can have.
constexpr long kCharacterCost = 1'000'000;
constexpr long kSpaceCost = 1;
// The most characters that can run together into one, or one can be split into.
constexpr std::size_t kMaxJoined = 4;

// One step of the path through the table: Merge takes `count` sent characters and one typed,
// Split one sent and `count` typed.
struct Step {
    enum class Kind : std::uint8_t { Diagonal, SentOnly, TypedOnly, Merge, Split };
    Kind kind = Kind::Diagonal;
    std::uint8_t count = 1;

    std::size_t sentTaken() const {
        return kind == Kind::TypedOnly ? 0 : kind == Kind::Merge ? count : 1;
    }
    std::size_t typedTaken() const {
        return kind == Kind::SentOnly ? 0 : kind == Kind::Split ? count : 1;
    }
};

long skipCost(char c) {
    return c == ' ' ? kSpaceCost : kCharacterCost;
}

long pairCost(char sent, char typed) {
    if (sent == typed) {
        return 0;
    }
    if (sent == ' ' || typed == ' ') {
        return 2 * kCharacterCost;  // never cheaper than skipping both
    }
    return kCharacterCost;
}

// The character's dots and dashes; empty for a space and a code without a pattern.
std::string marksOf(char c) {
    std::string marks;
    const Lookup found = lookup(static_cast<std::uint8_t>(c));
    if (found.kind != LookupKind::Pattern) {
        return marks;
    }
    for (std::int32_t slot = found.pattern.firstSlot; slot < 6; ++slot) {
        const RunSlot& run = found.pattern.slots[static_cast<std::size_t>(slot)];
        marks.append(static_cast<std::size_t>(run.repeats), run.markUnits == 1 ? '.' : '-');
    }
    return marks;
}

// True when the marks of pieces[first, first + count) together are exactly whole's.
bool joinsInto(const std::vector<std::string>& pieces, std::size_t first, std::size_t count,
               const std::string& whole) {
    if (whole.empty()) {
        return false;
    }
    std::string joined;
    for (std::size_t k = first; k < first + count; ++k) {
        if (pieces[k].empty()) {
            return false;
        }
        joined += pieces[k];
    }
    return joined == whole;
}

// Edit-distance table with the step taken into each cell, and steps that run characters
// together or split one. The path is read from the end, and ties prefer a missed character
// there: what was sent after the learner stopped, or a group left out, then shows as one block
// of missed characters instead of being matched piecemeal with letters that happen to recur
// further on.
class StepTable {
public:
    StepTable(std::string_view sent, std::string_view typed)
        : sent_(sent),
          typed_(typed),
          cols_(typed.size() + 1),
          costs_(kMaxJoined + 1, std::vector<long>(cols_, 0)),
          steps_((sent.size() + 1) * cols_) {
        for (char c : sent) {
            sentMarks_.push_back(marksOf(c));
        }
        for (char c : typed) {
            typedMarks_.push_back(marksOf(c));
        }
        for (std::size_t i = 0; i <= sent.size(); ++i) {
            for (std::size_t j = 0; j < cols_; ++j) {
                fill(i, j);
            }
        }
    }

    std::vector<Step> path() const {
        std::vector<Step> path;
        for (std::size_t i = sent_.size(), j = typed_.size(); i > 0 || j > 0;) {
            const Step s = steps_[i * cols_ + j];
            path.push_back(s);
            i -= s.sentTaken();
            j -= s.typedTaken();
        }
        std::reverse(path.begin(), path.end());
        return path;
    }

private:
    long& cost(std::size_t i, std::size_t j) { return costs_[i % costs_.size()][j]; }

    // Candidates in order of preference on a tie: the first of the cheapest is kept.
    void fill(std::size_t i, std::size_t j) {
        if (i == 0 && j == 0) {
            cost(0, 0) = 0;
            return;
        }
        long best = std::numeric_limits<long>::max();
        Step chosen;
        const auto offer = [&](long candidate, Step step) {
            if (candidate < best) {
                best = candidate;
                chosen = step;
            }
        };
        if (i > 0) {
            offer(cost(i - 1, j) + skipCost(sent_[i - 1]), {Step::Kind::SentOnly, 1});
        }
        if (i > 0 && j > 0) {
            offer(cost(i - 1, j - 1) + pairCost(sent_[i - 1], typed_[j - 1]),
                  {Step::Kind::Diagonal, 1});
        }
        if (j > 0) {
            offer(cost(i, j - 1) + skipCost(typed_[j - 1]), {Step::Kind::TypedOnly, 1});
        }
        for (std::size_t n = 2; n <= kMaxJoined; ++n) {
            if (i >= n && j > 0 && joinsInto(sentMarks_, i - n, n, typedMarks_[j - 1])) {
                offer(cost(i - n, j - 1) + kCharacterCost,
                      {Step::Kind::Merge, static_cast<std::uint8_t>(n)});
            }
            if (j >= n && i > 0 && joinsInto(typedMarks_, j - n, n, sentMarks_[i - 1])) {
                offer(cost(i - 1, j - n) + kCharacterCost,
                      {Step::Kind::Split, static_cast<std::uint8_t>(n)});
            }
        }
        cost(i, j) = best;
        steps_[i * cols_ + j] = chosen;
    }

    std::string_view sent_;
    std::string_view typed_;
    std::size_t cols_;
    std::vector<std::string> sentMarks_;
    std::vector<std::string> typedMarks_;
    // The last kMaxJoined + 1 rows of costs, the furthest back a step reaches.
    std::vector<std::vector<long>> costs_;
    std::vector<Step> steps_;
};

class GroupFiller {
public:
    explicit GroupFiller(const std::vector<std::string>& sentGroups) {
        for (const std::string& group : sentGroups) {
            groups_.push_back({group, {}, {}});
        }
    }

    void take(Step step, std::string_view sent, std::string_view typed) {
        switch (step.kind) {
            case Step::Kind::Merge:
                for (std::size_t k = 0; k < sent.size(); ++k) {
                    group().cells.push_back(
                        {CopyMark::RanTogether, sent[k], k == 0 ? typed[0] : '\0'});
                }
                group().typed += typed;
                return;
            case Step::Kind::Split:
                for (std::size_t k = 0; k < typed.size(); ++k) {
                    group().cells.push_back({CopyMark::Split, k == 0 ? sent[0] : '\0', typed[k]});
                }
                group().typed += typed;
                return;
            default:
                takeOne(step.kind, sent.empty() ? '\0' : sent[0], typed.empty() ? '\0' : typed[0]);
        }
    }

    std::vector<GroupCopy> result() && { return std::move(groups_); }

private:
    GroupCopy& group() { return groups_[std::min(current_, groups_.size() - 1)]; }

    void takeOne(Step::Kind kind, char sent, char typed) {
        if (kind != Step::Kind::TypedOnly && sent == ' ') {
            ++current_;  // a sent space ends its group, typed or not
            return;
        }
        if (kind == Step::Kind::TypedOnly && typed == ' ') {
            return;
        }
        if (kind == Step::Kind::Diagonal) {
            group().cells.push_back(
                {sent == typed ? CopyMark::Right : CopyMark::Wrong, sent, typed});
        } else if (kind == Step::Kind::SentOnly) {
            group().cells.push_back({CopyMark::Missed, sent, '\0'});
        } else {
            group().cells.push_back({CopyMark::Extra, '\0', typed});
        }
        if (kind != Step::Kind::SentOnly) {
            group().typed.push_back(typed);
        }
    }

    std::vector<GroupCopy> groups_;
    std::size_t current_ = 0;
};

}  // namespace

std::string normalizeCopy(std::string_view typed) {
    std::string text;
    bool pendingSpace = false;
    for (char raw : typed) {
        const auto code = static_cast<std::uint8_t>(raw);
        if (code <= ' ') {
            pendingSpace = !text.empty();
            continue;
        }
        if (pendingSpace) {
            text.push_back(' ');
            pendingSpace = false;
        }
        text.push_back(static_cast<char>(cp1252::toLower(code)));
    }
    return text;
}

std::vector<GroupCopy> alignCopy(const std::vector<std::string>& sentGroups,
                                 std::string_view typed) {
    if (sentGroups.empty()) {
        return {};
    }
    const std::string sent = joinGroups(sentGroups);
    const std::string copy = normalizeCopy(typed);
    GroupFiller filler(sentGroups);
    std::size_t i = 0;
    std::size_t j = 0;
    for (const Step step : StepTable(sent, copy).path()) {
        filler.take(step, std::string_view(sent).substr(i, step.sentTaken()),
                    std::string_view(copy).substr(j, step.typedTaken()));
        i += step.sentTaken();
        j += step.typedTaken();
    }
    return std::move(filler).result();
}

}  // namespace blinkora
