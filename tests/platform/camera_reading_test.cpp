// The camera path up to the video sink: frames made here and pushed into the sink the reader
// listens to, as a camera delivers them, read into text; and the camera itself on this machine,
// which has none.

#include <gtest/gtest.h>

#include <QMediaDevices>
#include <QVideoSink>

#include "engine/reading/read_text.h"
#include "platform/camera_light_source.h"
#include "platform/video_sink_reader.h"
#include "tests/support/video_frames.h"

namespace blinkora::testing {
namespace {

// Everything a source reported.
struct Reports {
    explicit Reports(LightSource& source) {
        QObject::connect(&source, &LightSource::progressed, [this](const LightProgress& p) {
            for (const ReadSymbol& s : p.symbols) {
                text.add(s);
            }
            frames += static_cast<int>(p.readings.size());
            pictures += p.picture.isNull() ? 0 : 1;
            found = found || (!p.readings.empty() && p.readings.back().found);
            wordsPerMinute = p.wordsPerMinute;
        });
        QObject::connect(&source, &LightSource::failed,
                         [this](const QString& message) { failures << message; });
    }
    ReadText text;
    int frames = 0;
    int pictures = 0;
    bool found = false;
    double wordsPerMinute = 0;
    QStringList failures;
};

struct CameraFormatRow {
    const char* name;
    QVideoFrameFormat::PixelFormat format;
};

class SinkReading : public ::testing::TestWithParam<CameraFormatRow> {};

TEST_P(SinkReading, ReadsABlinkingSquareIntoText) {
    QVideoSink sink;
    VideoSinkReader reader(sink, "test camera");
    Reports reports(reader);
    reader.start();
    feedScene(flashingScene("paris sos", 15), GetParam().format, sink);
    reader.stop();

    EXPECT_EQ(reports.text.cp1252(), "paris sos");
    EXPECT_TRUE(reports.found);
    // The speed keyed, though the saturated lamp's marks read long in the frames.
    EXPECT_NEAR(reports.wordsPerMinute, 15, 0.75);
    // A picture about every tenth of a second, not one per frame.
    EXPECT_GE(reports.pictures, reports.frames / 4 - 1);
    EXPECT_LE(reports.pictures, reports.frames / 2);
}

INSTANTIATE_TEST_SUITE_P(Formats, SinkReading,
                         ::testing::Values(CameraFormatRow{"NV12", QVideoFrameFormat::Format_NV12},
                                           CameraFormatRow{"YUYV", QVideoFrameFormat::Format_YUYV},
                                           CameraFormatRow{"BGRX",
                                                           QVideoFrameFormat::Format_BGRX8888}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST(SinkReader, FramesBeforeStartAndAfterStopAreNotRead) {
    QVideoSink sink;
    VideoSinkReader reader(sink, "test camera");
    Reports reports(reader);
    feedScene(flashingScene("e", 15), QVideoFrameFormat::Format_NV12, sink);
    EXPECT_EQ(reports.frames, 0);
    reader.start();
    reader.stop();
    feedScene(flashingScene("e", 15), QVideoFrameFormat::Format_NV12, sink);
    EXPECT_EQ(reports.frames, 0);
    EXPECT_EQ(reports.text.cp1252(), "");
}

TEST(CameraSource, SaysNoCameraWhenThereIsNone) {
    if (!QMediaDevices::videoInputs().isEmpty()) {
        GTEST_SKIP() << "this machine has a camera";
    }
    CameraLightSource camera{QCameraDevice()};
    Reports reports(camera);
    camera.start();
    EXPECT_EQ(reports.failures, QStringList{"No camera found."});
}

}  // namespace
}  // namespace blinkora::testing
