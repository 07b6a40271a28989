#pragma once

// Where a test needs a figure tighter than a loaded machine guarantees (milliseconds between
// two outputs, the spacing of a click in a recording, a rhythm keyed in real time), a process
// held up at the wrong moment spoils an attempt now and then. Such an attempt proves nothing
// either way and is made again. A fault of the program spoils every attempt alike, so the last
// attempt is judged as usual.

#include <gtest/gtest.h>

namespace blinkora::test {

// How many times an attempt in doubt is made again.
inline constexpr int kAttemptsAgain = 2;

// Makes the attempt, and again while inDoubt(result) says the machine disturbed it, at most
// `again` times more; stops at the test's first failure (an attempt's own assertions). Returns
// the last result.
template <typename Attempt, typename InDoubt>
auto againIfDisturbed(Attempt attempt, InDoubt inDoubt, int again = kAttemptsAgain) {
    auto result = attempt();
    for (int n = 0; n < again && !::testing::Test::HasFailure() && inDoubt(result); ++n) {
        result = attempt();
    }
    return result;
}

}  // namespace blinkora::test
