#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/practice/copy_alignment.h"
#include "engine/practice/group_drawing.h"
#include "engine/practice/koch_course.h"

namespace {

// A run of the given shape and a copy of it with one mistake in every other group and one
// space left out: what a learner's check of that run costs.
void BM_CheckCopy(benchmark::State& state) {
    const blinkora::DrawingOptions options{static_cast<int>(state.range(0)),
                                           static_cast<int>(state.range(1)), true};
    const auto groups = blinkora::drawGroups(blinkora::kochLessonCharacters(39), options, {}, 1);
    std::string copy = blinkora::joinGroups(groups);
    for (std::size_t i = 0; i < copy.size(); i += 2 * (groups[0].size() + 1)) {
        copy[i] = copy[i] == 'k' ? 'm' : 'k';
    }
    copy.erase(copy.find(' '), 1);
    for (auto _ : state) {
        benchmark::DoNotOptimize(blinkora::alignCopy(groups, copy));
    }
}
// The default run (10 groups of 5) and the largest the window offers (100 groups of 10).
BENCHMARK(BM_CheckCopy)->Args({10, 5})->Args({100, 10})->Unit(benchmark::kMicrosecond);

// The largest run against the longest copy the window's field takes.
void BM_CheckLongestCopy(benchmark::State& state) {
    const auto groups =
        blinkora::drawGroups(blinkora::kochLessonCharacters(39), {100, 10, true}, {}, 1);
    const std::string copy(2000, 'e');
    for (auto _ : state) {
        benchmark::DoNotOptimize(blinkora::alignCopy(groups, copy));
    }
}
BENCHMARK(BM_CheckLongestCopy)->Unit(benchmark::kMillisecond);

void BM_DrawGroups(benchmark::State& state) {
    const std::string characters = blinkora::kochLessonCharacters(39);
    std::uint64_t seed = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(blinkora::drawGroups(characters, {10, 5, true}, {}, ++seed));
    }
}
BENCHMARK(BM_DrawGroups)->Unit(benchmark::kMicrosecond);

}  // namespace
