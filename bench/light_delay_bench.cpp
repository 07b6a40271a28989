// How late each character comes out of the light reader after its last mark ended, on made-up
// 30 frames-per-second pictures, against the target of one character gap plus two frames. A
// character is taken as available at the end of the frame that completed it (a camera delivers
// a frame once its exposure is over).

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/light/light_reader.h"
#include "tests/support/keying_timings.h"
#include "tests/support/light_scene.h"

namespace {

using namespace blinkora;
using namespace blinkora::testing;

struct Case {
    const char* name;
    KeyingPlan keying;
    double charGapMs;
};

void measure(const Case& c, const std::string& text) {
    LightScene scene;
    scene.noise = 4;
    std::vector<double> ends;
    scene.lit = litSpans(text, c.keying, 1011, &ends);
    SceneCamera camera(scene);
    std::string read;
    std::vector<double> outputs;
    double now = 0;
    LightReader reader([&](ReadSymbol s) {
        if (s.kind == ReadSymbol::Kind::Character) {
            read += static_cast<char>(s.code);
            outputs.push_back(now);
        } else if (!read.empty()) {
            read += ' ';  // a word gap; the one the end of the text brings is dropped below
        }
    });
    while (camera.nextTimeMs() < camera.endMs()) {
        const LumaFrame frame = camera.next();
        now = camera.nextTimeMs();  // the end of this frame's exposure
        reader.addFrame(frame);
    }
    reader.finish();
    if (!read.empty() && read.back() == ' ') {
        read.pop_back();
    }
    const double frameMs = 1000.0 / scene.framesPerSecond;
    const double target = c.charGapMs + 2 * frameMs;
    std::vector<double> delays;
    for (std::size_t i = 0; i < std::min(ends.size(), outputs.size()); ++i) {
        delays.push_back(outputs[i] - ends[i]);
    }
    std::sort(delays.begin(), delays.end());
    const auto at = [&](double q) {
        return delays.empty()
                   ? 0.0
                   : delays[static_cast<std::size_t>(q * static_cast<double>(delays.size() - 1))];
    };
    std::printf(
        "%-10s read %-3s  delay median %6.0f ms  max %6.0f ms  target %6.0f ms  "
        "max/target %.2f\n",
        c.name, read == text ? "ok" : "BAD", at(0.5), at(1.0), target, at(1.0) / target);
    if (read != text) {
        std::printf("           read \"%s\"\n", read.c_str());
    }
}

}  // namespace

int main() {
    const std::string text = "paris cq de 73 sos";
    const Case cases[] = {
        {"5 wpm", usualPlan(5), 3 * 240.0},
        {"12 wpm", usualPlan(12), 3 * 100.0},
        {"20 wpm", usualPlan(20), 3 * 60.0},
        {"Speed 6", programPlan(6, 6), 2 * 118.0 + 1600 / 6},
        {"Speed 15", programPlan(15, 15), 2 * 47.0 + 1600 / 15},
    };
    for (const Case& c : cases) {
        measure(c, text);
    }
}
