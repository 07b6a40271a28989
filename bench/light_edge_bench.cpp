// How well the light detector times the lamp in an encoded clip, on its own (without the Morse
// reader): the changes it found against the marks keyed.
//     light_edge_bench CLIP (--wpm N | --speed S) TEXT
// prints "changes FOUND/KEYED  error median M ms  max X ms". The clip must come from
// light_clip_maker with the same keying and text.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/light/light_detector.h"
#include "engine/text/errors.h"
#include "platform/ffmpeg_video_file.h"
#include "tests/support/keying_timings.h"

namespace {

using namespace blinkora;
using namespace blinkora::testing;

// Where light_clip_maker starts the first mark.
constexpr double kFirstMarkMs = 1011;

}  // namespace

int main(int argc, char** argv) {
    if (argc != 5) {
        std::fprintf(stderr, "usage: light_edge_bench CLIP (--wpm N | --speed S) TEXT\n");
        return 2;
    }
    const int value = std::atoi(argv[3]);
    const KeyingPlan keying =
        std::string(argv[2]) == "--speed" ? programPlan(value, value) : usualPlan(value);
    const std::vector<LitSpan> spans = litSpans(argv[4], keying, kFirstMarkMs);
    std::vector<LightChange> changes;
    LightDetector detector([&](LightChange c) { changes.push_back(c); });
    try {
        FfmpegVideoFile video(argv[1]);
        LumaFrame frame;
        while (video.next(frame)) {
            detector.addFrame(frame);
        }
    } catch (const Error& e) {
        std::fprintf(stderr, "light_edge_bench: %s\n", e.what());
        return 1;
    }
    detector.finish();
    std::vector<double> errors;
    for (std::size_t i = 0; i < std::min(changes.size() / 2, spans.size()); ++i) {
        errors.push_back(std::abs(changes[2 * i].timeMs - spans[i].startMs));
        errors.push_back(std::abs(changes[2 * i + 1].timeMs - spans[i].endMs));
    }
    std::sort(errors.begin(), errors.end());
    std::printf("changes %zu/%zu  error median %.1f ms  max %.1f ms\n", changes.size(),
                2 * spans.size(), errors.empty() ? 0.0 : errors[errors.size() / 2],
                errors.empty() ? 0.0 : errors.back());
    return 0;
}
