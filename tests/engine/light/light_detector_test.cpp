#include "engine/light/light_detector.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "tests/support/light_scene.h"

namespace blinkora {
namespace {

using testing::LightScene;
using testing::LitSpan;
using testing::SceneCamera;

// Marks and gaps of many lengths, from 45 ms (under two frames at 30 per second) to 900 ms,
// starting after a second of dark.
std::vector<LitSpan> variedMarks() {
    const double marks[] = {240, 60, 60, 700, 180, 45, 300, 60, 120, 500, 60, 240};
    const double gaps[] = {60, 120, 500, 60, 240, 900, 50, 180, 60, 300, 75, 400};
    std::vector<LitSpan> spans;
    double t = 1000;
    for (int i = 0; i < 12; ++i) {
        spans.push_back({t, t + marks[i]});
        t += marks[i] + gaps[i];
    }
    return spans;
}

struct Watched {
    std::vector<LightChange> changes;
    FrameReading last;
};

// Where the user points the detector, if anywhere.
struct Aim {
    enum class Kind { Search, Region, Point };
    Kind kind = Kind::Search;
    PixelRect region{};
};

Watched watchScene(const LightScene& scene, Aim aim = {}) {
    Watched w;
    LightDetector detector([&](LightChange c) { w.changes.push_back(c); });
    if (aim.kind == Aim::Kind::Region) {
        detector.useRegion(aim.region);
    } else if (aim.kind == Aim::Kind::Point) {
        detector.searchNear(aim.region.x, aim.region.y);
    }
    SceneCamera camera(scene);
    while (camera.nextTimeMs() < camera.endMs()) {
        w.last = detector.addFrame(camera.next());
    }
    detector.finish();
    return w;
}

// Every lit span read back as one lighting and one darkening, each within tolerance.
void expectSpans(const std::vector<LightChange>& changes, const std::vector<LitSpan>& spans,
                 double toleranceMs) {
    ASSERT_EQ(changes.size(), 2 * spans.size());
    for (std::size_t i = 0; i < spans.size(); ++i) {
        EXPECT_TRUE(changes[2 * i].lit);
        EXPECT_NEAR(changes[2 * i].timeMs, spans[i].startMs, toleranceMs) << "mark " << i;
        EXPECT_FALSE(changes[2 * i + 1].lit);
        EXPECT_NEAR(changes[2 * i + 1].timeMs, spans[i].endMs, toleranceMs) << "mark " << i;
    }
}

bool overlaps(PixelRect a, PixelRect b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
           b.y < a.y + a.height;
}

struct SceneCase {
    std::string name;
    LightScene scene;
    double toleranceMs;
    friend void PrintTo(const SceneCase& c, std::ostream* os) { *os << c.name; }
};

LightScene with(void (*change)(LightScene&)) {
    LightScene s;
    s.lit = variedMarks();
    s.lampLit = 250;  // not saturated: a frame's brightness is exactly its lit share
    change(s);
    return s;
}

class LightDetectorScenes : public ::testing::TestWithParam<SceneCase> {};

TEST_P(LightDetectorScenes, ReadsEveryMarkAndFollowsTheLamp) {
    const SceneCase& c = GetParam();
    const Watched w = watchScene(c.scene);
    expectSpans(w.changes, c.scene.lit, c.toleranceMs);
    EXPECT_TRUE(w.last.found);
    EXPECT_TRUE(overlaps(w.last.region, c.scene.lamp));
    if (!c.scene.steadyLamp.empty()) {
        EXPECT_FALSE(overlaps(w.last.region, c.scene.steadyLamp));
    }
}

// Tolerances: a fiftieth of a frame where brightness is proportional to the lit share; where
// the lamp saturates the sensor, a partial frame looks fully lit from about half lit on, so half
// a frame.
INSTANTIATE_TEST_SUITE_P(
    Cases, LightDetectorScenes,
    ::testing::Values(SceneCase{"Clean", with([](LightScene&) {}), 0.7},
                      SceneCase{"Noise", with([](LightScene& s) { s.noise = 12; }), 2},
                      SceneCase{"Blur", with([](LightScene& s) { s.blur = 8; }), 0.7},
                      SceneCase{"Shake", with([](LightScene& s) { s.shake = 2; }), 2},
                      SceneCase{"SaturatedLamp", with([](LightScene& s) { s.lampLit = 400; }), 17},
                      SceneCase{"SteadyLampElsewhere", with([](LightScene& s) {
                                    s.lampLit = 400;
                                    s.steadyLamp = {40, 150, 30, 30};
                                }),
                                17},
                      SceneCase{"AutomaticExposure", with([](LightScene& s) {
                                    s.lampLit = 400;
                                    s.exposureDip = 0.35;
                                    s.steadyLamp = {40, 150, 30, 30};
                                }),
                                17},
                      SceneCase{"SmallLamp", with([](LightScene& s) {
                                    s.lamp = {150, 100, 5, 5};
                                    s.noise = 4;
                                }),
                                4},
                      SceneCase{"VariableFrameRate",
                                with([](LightScene& s) { s.frameJitter = 0.3; }), 0.7},
                      SceneCase{"Everything", with([](LightScene& s) {
                                    s.lampLit = 400;
                                    s.noise = 8;
                                    s.blur = 4;
                                    s.shake = 1;
                                    s.exposureDip = 0.3;
                                    s.steadyLamp = {40, 150, 30, 30};
                                    s.frameJitter = 0.2;
                                }),
                                17}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(LightDetector, NeverTakesASteadyLampOrNoise) {
    LightScene scene;
    scene.steadyLamp = {40, 150, 30, 30};
    scene.noise = 10;
    scene.lit = {};
    const Watched w = watchScene(scene);
    EXPECT_TRUE(w.changes.empty());
    EXPECT_FALSE(w.last.found);
}

struct AimCase {
    const char* name;
    Aim aim;
    bool reads;
    friend void PrintTo(const AimCase& c, std::ostream* os) { *os << c.name; }
};

class LightDetectorAim : public ::testing::TestWithParam<AimCase> {};

// The scene has its blinking lamp at (200, 80, 24, 24) and a steady one at (40, 150, 30, 30):
// pointed at the steady one, the detector must not wander off to the blinking one.
TEST_P(LightDetectorAim, LooksOnlyWhereItIsPointed) {
    const AimCase& c = GetParam();
    const LightScene scene = with([](LightScene& s) { s.steadyLamp = {40, 150, 30, 30}; });
    const Watched w = watchScene(scene, c.aim);
    if (c.reads) {
        expectSpans(w.changes, scene.lit, 0.7);
        EXPECT_TRUE(overlaps(w.last.region, scene.lamp));
    } else {
        EXPECT_TRUE(w.changes.empty());
        EXPECT_FALSE(w.last.found);
    }
    if (c.aim.kind == Aim::Kind::Region) {
        EXPECT_EQ(w.last.region, c.aim.region);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LightDetectorAim,
    ::testing::Values(AimCase{"RegionOnTheLamp", {Aim::Kind::Region, {196, 76, 32, 32}}, true},
                      AimCase{
                          "RegionOnTheSteadyLamp", {Aim::Kind::Region, {36, 146, 38, 38}}, false},
                      AimCase{"PointOnTheLamp", {Aim::Kind::Point, {210, 90, 1, 1}}, true},
                      AimCase{"PointOnTheSteadyLamp", {Aim::Kind::Point, {55, 165, 1, 1}}, false}),
    [](const auto& row) { return std::string(row.param.name); });

// The camera is turned while the lamp keys: once the lamp has been quiet in its old place for a
// few seconds, it is followed to its new place, and its marks from then on are read.
TEST(LightDetector, FollowsALampThatMovedInThePicture) {
    LightScene scene = with([](LightScene& s) {
        s.movedLamp = {40, 150, 24, 24};
        s.moveAtMs = 3000;
        s.lit = {{1000, 1100}, {1300, 1600}, {1800, 1900}, {2200, 2300}};
    });
    for (double start = 4000; start < 14000; start += 600) {
        scene.lit.push_back({start, start + (static_cast<int>(start) % 1200 == 0 ? 300 : 100)});
    }
    const Watched w = watchScene(scene);
    // The last changes are those of the lamp in its new place, the first ones in its old.
    const std::vector<LitSpan> tail(scene.lit.end() - 8, scene.lit.end());
    ASSERT_GE(w.changes.size(), 2 * tail.size());
    expectSpans({w.changes.end() - 16, w.changes.end()}, tail, 0.7);
    EXPECT_TRUE(overlaps(w.last.region, scene.movedLamp));
    EXPECT_FALSE(overlaps(w.last.region, scene.lamp));
    for (std::size_t i = 1; i < w.changes.size(); ++i) {
        EXPECT_NE(w.changes[i].lit, w.changes[i - 1].lit);
        EXPECT_GE(w.changes[i].timeMs, w.changes[i - 1].timeMs);
    }
}

TEST(LightDetector, ThresholdSeparatesTheTrackedBrightness) {
    LightScene scene = with([](LightScene& s) { s.exposureDip = 0.3; });
    std::vector<LightChange> changes;
    LightDetector detector([&](LightChange c) { changes.push_back(c); });
    SceneCamera camera(scene);
    int litFrames = 0, darkFrames = 0;
    while (camera.nextTimeMs() < camera.endMs()) {
        const double t = camera.nextTimeMs();
        const FrameReading r = detector.addFrame(camera.next());
        if (!r.found) {
            continue;
        }
        const bool wholeFrameLit = std::any_of(scene.lit.begin(), scene.lit.end(), [&](auto s) {
            return s.startMs <= t && s.endMs >= t + 34;
        });
        const bool wholeFrameDark = std::none_of(scene.lit.begin(), scene.lit.end(), [&](auto s) {
            return s.startMs < t + 34 && s.endMs > t;
        });
        if (wholeFrameLit) {
            EXPECT_GT(r.brightness, r.threshold) << t;
            ++litFrames;
        } else if (wholeFrameDark) {
            EXPECT_LT(r.brightness, r.threshold) << t;
            ++darkFrames;
        }
    }
    EXPECT_GT(litFrames, 30);
    EXPECT_GT(darkFrames, 30);
}

}  // namespace
}  // namespace blinkora
