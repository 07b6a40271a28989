#include "engine/practice/copy_alignment.h"

#include <algorithm>
#include <cstdint>

#include "engine/practice/group_drawing.h"
#include "engine/text/cp1252.h"

namespace blinkora {
namespace {

// Character errors outweigh any number of space differences a copy can have.
constexpr long kCharacterCost = 1'000'000;
constexpr long kSpaceCost = 1;

enum class Step : std::uint8_t { Diagonal, SentOnly, TypedOnly };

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

// Edit-distance table with the step taken into each cell. The path is read from the end, and
// ties prefer a missed character there: what was sent after the learner stopped, or a group
// left out, then shows as one block of missed characters instead of being matched piecemeal
// with letters that happen to recur further on.
std::vector<Step> alignSteps(std::string_view sent, std::string_view typed) {
    const std::size_t rows = sent.size() + 1;
    const std::size_t cols = typed.size() + 1;
    // Costs two rows at a time; the steps for the whole table, one byte a cell.
    std::vector<long> previous(cols, 0);
    std::vector<long> current(cols, 0);
    std::vector<Step> step(rows * cols, Step::Diagonal);
    for (std::size_t j = 1; j < cols; ++j) {
        previous[j] = previous[j - 1] + skipCost(typed[j - 1]);
        step[j] = Step::TypedOnly;
    }
    for (std::size_t i = 1; i < rows; ++i) {
        current[0] = previous[0] + skipCost(sent[i - 1]);
        step[i * cols] = Step::SentOnly;
        for (std::size_t j = 1; j < cols; ++j) {
            const long diagonal = previous[j - 1] + pairCost(sent[i - 1], typed[j - 1]);
            const long sentOnly = previous[j] + skipCost(sent[i - 1]);
            const long typedOnly = current[j - 1] + skipCost(typed[j - 1]);
            const long best = std::min({diagonal, sentOnly, typedOnly});
            current[j] = best;
            step[i * cols + j] = best == sentOnly   ? Step::SentOnly
                                 : best == diagonal ? Step::Diagonal
                                                    : Step::TypedOnly;
        }
        std::swap(previous, current);
    }
    std::vector<Step> path;
    for (std::size_t i = rows - 1, j = cols - 1; i > 0 || j > 0;) {
        const Step s = step[i * cols + j];
        path.push_back(s);
        i -= s == Step::TypedOnly ? 0 : 1;
        j -= s == Step::SentOnly ? 0 : 1;
    }
    std::reverse(path.begin(), path.end());
    return path;
}

class GroupFiller {
public:
    explicit GroupFiller(const std::vector<std::string>& sentGroups) {
        for (const std::string& group : sentGroups) {
            groups_.push_back({group, {}, {}});
        }
    }

    void take(Step step, char sent, char typed) {
        if (step != Step::TypedOnly && sent == ' ') {
            ++current_;  // a sent space ends its group, typed or not
            return;
        }
        if (step == Step::TypedOnly && typed == ' ') {
            return;
        }
        GroupCopy& group = groups_[std::min(current_, groups_.size() - 1)];
        if (step == Step::Diagonal) {
            group.cells.push_back({sent == typed ? CopyMark::Right : CopyMark::Wrong, sent, typed});
        } else if (step == Step::SentOnly) {
            group.cells.push_back({CopyMark::Missed, sent, '\0'});
        } else {
            group.cells.push_back({CopyMark::Extra, '\0', typed});
        }
        if (step != Step::SentOnly) {
            group.typed.push_back(typed);
        }
    }

    std::vector<GroupCopy> result() && { return std::move(groups_); }

private:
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
    for (Step step : alignSteps(sent, copy)) {
        const char s = step == Step::TypedOnly ? '\0' : sent[i++];
        const char t = step == Step::SentOnly ? '\0' : copy[j++];
        filler.take(step, s, t);
    }
    return std::move(filler).result();
}

}  // namespace blinkora
