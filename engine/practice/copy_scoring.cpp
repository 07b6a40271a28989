/*
 * Tallies aligned copy cells into a score, the extra typed text, a percentage, and ranked lists of
 * confusions and missed characters. Each function walks every group's cells in order, so after the
 * stable sort by count, ties keep their order of first appearance.
 */
#include "engine/practice/copy_scoring.h"

#include <algorithm>

namespace blinkora {
namespace {

// A stable sort keeps first appearance as the tie-breaker.
template <typename T>
void sortByCountDescending(std::vector<T>& items) {
    std::stable_sort(items.begin(), items.end(),
                     [](const T& a, const T& b) { return a.count > b.count; });
}

}  // namespace

CopyScore scoreCopy(const std::vector<GroupCopy>& groups) {
    CopyScore score;
    for (const GroupCopy& group : groups) {
        for (const CopiedCharacter& cell : group.cells) {
            switch (cell.mark) {
                case CopyMark::Right:
                    ++score.right;
                    break;
                case CopyMark::Wrong:
                    ++score.wrong;
                    break;
                case CopyMark::Missed:
                    ++score.missed;
                    break;
                case CopyMark::Extra:
                    ++score.extra;
                    break;
                case CopyMark::RanTogether:
                case CopyMark::Split:
                    // Each sent character is a mistake; a split's further pieces are not extra.
                    score.wrong += cell.sent != '\0' ? 1 : 0;
                    break;
            }
        }
    }
    return score;
}

std::string extraCharacters(const std::vector<GroupCopy>& groups) {
    std::string extra;
    for (const GroupCopy& group : groups) {
        for (const CopiedCharacter& cell : group.cells) {
            if (cell.mark == CopyMark::Extra) {
                extra.push_back(cell.typed);
            }
        }
    }
    return extra;
}

int percentRight(int right, int total) {
    if (total <= 0) {
        return 0;
    }
    // Rounds to the nearest, halves up, in integers: 200 * right / total is twice the percentage,
    // and adding total before halving rounds it. For 1 of 8: (200 + 8) / 16 = 13, from 12.5.
    return (200 * right + total) / (2 * total);
}

std::vector<Confusion> confusions(const std::vector<GroupCopy>& groups) {
    std::vector<Confusion> found;
    for (const GroupCopy& group : groups) {
        for (const CopiedCharacter& cell : group.cells) {
            // Only plain Wrong cells count here; run-together and split cells are not a pair of
            // one sent and one typed character.
            if (cell.mark != CopyMark::Wrong) {
                continue;
            }
            // A linear search over the pairs found so far keeps them in order of first appearance
            // for the stable sort.
            auto same = std::find_if(found.begin(), found.end(), [&](const Confusion& c) {
                return c.sent == cell.sent && c.typed == cell.typed;
            });
            if (same == found.end()) {
                found.push_back({cell.sent, cell.typed, 1});
            } else {
                ++same->count;
            }
        }
    }
    sortByCountDescending(found);
    return found;
}

std::vector<MissCount> mostMissed(const std::vector<GroupCopy>& groups, std::size_t limit) {
    std::vector<MissCount> found;
    for (const GroupCopy& group : groups) {
        for (const CopiedCharacter& cell : group.cells) {
            // Wrong, Missed and sent-bearing RanTogether or Split cells count. Every cell of a
            // RanTogether run carries its own sent character, while a Split's further pieces have
            // sent '\0' and are skipped.
            if (cell.mark == CopyMark::Right || cell.mark == CopyMark::Extra || cell.sent == '\0') {
                continue;
            }
            auto same = std::find_if(found.begin(), found.end(),
                                     [&](const MissCount& m) { return m.character == cell.sent; });
            if (same == found.end()) {
                found.push_back({cell.sent, 1});
            } else {
                ++same->count;
            }
        }
    }
    sortByCountDescending(found);
    // The limit applies after sorting, so the most missed remain; a limit of 0 leaves the list
    // empty.
    if (found.size() > limit) {
        found.resize(limit);
    }
    return found;
}

}  // namespace blinkora
