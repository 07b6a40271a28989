// The camera path of the "Read light" window per frame at 640 x 480: a frame handed to the
// video sink, its luma taken, the light detector and the Morse reader, and a picture for the
// window ten times a second; and its share of one core at 30 frames per second, for the pixel
// formats cameras deliver. The detector alone (light_detection_bench) is the floor.

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QVideoSink>
#include <vector>

#include "platform/video_sink_reader.h"
#include "tests/support/keying_timings.h"
#include "tests/support/light_scene.h"
#include "tests/support/video_frames.h"

namespace {

using namespace blinkora;
using namespace blinkora::testing;

// Two seconds of a difficult scene as camera frames of one format, made once per run.
std::vector<QVideoFrame> cameraFrames(QVideoFrameFormat::PixelFormat format) {
    LightScene scene;
    scene.width = 640;
    scene.height = 480;
    scene.noise = 6;
    scene.blur = 4;
    scene.shake = 1;
    scene.exposureDip = 0.3;
    scene.steadyLamp = {80, 300, 64, 64};
    scene.lit = litSpans("paris paris", usualPlan(12), 100);
    SceneCamera camera(scene);
    std::vector<QVideoFrame> frames;
    for (int i = 0; i < 60; ++i) {
        frames.push_back(videoFrameOf(camera.next(), format));
    }
    return frames;
}

void cameraFrame(benchmark::State& state, QVideoFrameFormat::PixelFormat format) {
    std::vector<QVideoFrame> frames = cameraFrames(format);
    QVideoSink sink;
    VideoSinkReader reader(sink, "bench");
    reader.start();
    qint64 timeUs = 0;
    std::size_t i = 0;
    for (auto _ : state) {
        // Times running on, as a camera's do.
        frames[i].setStartTime(timeUs);
        sink.setVideoFrame(frames[i]);
        timeUs += 1'000'000 / 30;
        i = (i + 1) % frames.size();
    }
    state.counters["percent_of_core_at_30fps"] = benchmark::Counter(
        1.0 / 3000, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

BENCHMARK_CAPTURE(cameraFrame, NV12, QVideoFrameFormat::Format_NV12)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(cameraFrame, YUYV, QVideoFrameFormat::Format_YUYV)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(cameraFrame, BGRX, QVideoFrameFormat::Format_BGRX8888)
    ->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
