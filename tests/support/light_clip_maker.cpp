// Writes the frames of a made-up clip of a lamp flashing a text, as raw 8-bit grey pictures one
// after the other on standard output, for the ffmpeg command to encode:
//     light_clip_maker [options] TEXT | ffmpeg -f rawvideo -pix_fmt gray -s WxH -r FPS -i - ...
// Options: --wpm N | --speed S [--space P]; --size WxH; --fps N; --noise SD; --blur PX;
// --shake PX; --exposure SHARE; --lit LUMA (the lit lamp's level, above 255 saturating); --steady
// (a steady lamp elsewhere); --lamp X,Y,W,H; --jitter SHARE (a hand's timing, every mark and
// dark up to this share off) [--gaussian: instead a normal spread of this standard deviation]
// [--seed N]; --char-gap DOTS, --word-gap DOTS (a sender's own spacing, usual timing); --fade MS
// (a slow lamp dying away over MS after each mark). The picture size and rate to give ffmpeg are
// printed on standard error as "WxH FPS".

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "tests/support/keying_timings.h"
#include "tests/support/light_scene.h"

namespace {

using namespace blinkora::testing;

[[noreturn]] void usage(const char* what) {
    std::fprintf(stderr, "light_clip_maker: %s\n", what);
    std::exit(2);
}

void applyOption(LightScene& scene, KeyingPlan& keying, const std::string& name,
                 const char* value) {
    if (name == "--wpm") {
        keying.style = TimingStyle::Usual;
        keying.wpm = std::atoi(value);
    } else if (name == "--speed") {
        keying.style = TimingStyle::Program;
        keying.speed = std::atoi(value);
        keying.space = keying.speed;
    } else if (name == "--space") {
        keying.space = std::atoi(value);
    } else if (name == "--fade") {
        scene.fadeMs = std::atof(value);
    } else if (name == "--jitter") {
        keying.jitter = std::atof(value);
    } else if (name == "--char-gap") {
        keying.charGapDots = std::atof(value);
    } else if (name == "--word-gap") {
        keying.wordGapDots = std::atof(value);
    } else if (name == "--seed") {
        keying.seed = static_cast<std::uint32_t>(std::strtoul(value, nullptr, 10));
    } else if (name == "--size") {
        std::sscanf(value, "%dx%d", &scene.width, &scene.height);
    } else if (name == "--fps") {
        scene.framesPerSecond = std::atof(value);
    } else if (name == "--noise") {
        scene.noise = std::atof(value);
    } else if (name == "--blur") {
        scene.blur = std::atoi(value);
    } else if (name == "--shake") {
        scene.shake = std::atoi(value);
    } else if (name == "--exposure") {
        scene.exposureDip = std::atof(value);
    } else if (name == "--lit") {
        scene.lampLit = std::atof(value);
    } else if (name == "--lamp") {
        auto& l = scene.lamp;
        std::sscanf(value, "%d,%d,%d,%d", &l.x, &l.y, &l.width, &l.height);
    } else {
        usage(("unknown option " + name).c_str());
    }
}

}  // namespace

int main(int argc, char** argv) {
    LightScene scene;
    KeyingPlan keying = usualPlan(12);
    std::string text;
    bool steady = false;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--steady") {
            steady = true;
        } else if (a == "--gaussian") {
            keying.gaussianJitter = true;
        } else if (a.rfind("--", 0) == 0) {
            if (i + 1 >= argc) {
                usage(("no value for " + a).c_str());
            }
            applyOption(scene, keying, a, argv[++i]);
        } else {
            text = a;
        }
    }
    if (steady) {
        scene.steadyLamp = {scene.width / 8, scene.height * 5 / 8, scene.width / 10,
                            scene.width / 10};
    }
    // The first mark starts part-way into a frame, as a filmed one does.
    scene.lit = litSpans(text, keying, 1011);
    SceneCamera camera(scene);
    const std::size_t size = static_cast<std::size_t>(scene.width) * scene.height;
    while (camera.nextTimeMs() < camera.endMs()) {
        const auto frame = camera.next();
        if (std::fwrite(frame.pixels, 1, size, stdout) != size) {
            return 1;
        }
    }
    return std::fflush(stdout) == 0 ? 0 : 1;
}
