// The light detector's cost per frame at 640 x 480, the camera's case, and its share of one
// core at 30 frames per second.

#include <benchmark/benchmark.h>

#include <vector>

#include "engine/light/light_detector.h"
#include "tests/support/keying_timings.h"
#include "tests/support/light_scene.h"

namespace {

using namespace blinkora;
using namespace blinkora::testing;

// Two seconds of a difficult scene, made once and replayed with times running on.
struct Clip {
    std::vector<std::vector<std::uint8_t>> pictures;
    LightScene scene;
};

const Clip& clip() {
    static const Clip c = [] {
        Clip made;
        made.scene.width = 640;
        made.scene.height = 480;
        made.scene.noise = 6;
        made.scene.blur = 4;
        made.scene.shake = 1;
        made.scene.exposureDip = 0.3;
        made.scene.steadyLamp = {80, 300, 64, 64};
        made.scene.lit = litSpans("paris paris", usualPlan(12), 100);
        SceneCamera camera(made.scene);
        for (int i = 0; i < 60; ++i) {
            const LumaFrame f = camera.next();
            made.pictures.emplace_back(f.pixels, f.pixels + 640 * 480);
        }
        return made;
    }();
    return c;
}

void runDetector(benchmark::State& state, LightDetector& detector) {
    const Clip& c = clip();
    double t = 0;
    std::size_t i = 0;
    for (auto _ : state) {
        const LumaFrame frame{c.pictures[i].data(), 640, 480, 640, t};
        benchmark::DoNotOptimize(detector.addFrame(frame));
        t += 1000.0 / 30;
        i = (i + 1) % c.pictures.size();
    }
    // 30 times the time per frame, in per cent: the share of one core that the camera's 30
    // frames a second take.
    state.counters["percent_of_core_at_30fps"] = benchmark::Counter(
        1.0 / 3000, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void searchingWholePicture(benchmark::State& state) {
    LightDetector detector([](LightChange) {});
    runDetector(state, detector);
}
BENCHMARK(searchingWholePicture)->Unit(benchmark::kMicrosecond);

void givenRegion(benchmark::State& state) {
    LightDetector detector([](LightChange) {});
    detector.useRegion({190, 70, 44, 44});
    runDetector(state, detector);
}
BENCHMARK(givenRegion)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
