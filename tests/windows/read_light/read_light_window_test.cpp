// The "Read light" window as the user sees it: the no-camera message on this machine, a camera
// fed through its video sink, a clip file made here, a file that is not a video, picking the
// light, stopping and closing while a file is read, and "Copy to control panel".

#include "windows/read_light/read_light_window.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <QVideoSink>
#include <cstdlib>
#include <fstream>
#include <memory>

#include "platform/ffmpeg_video_file.h"
#include "platform/light_source.h"
#include "platform/video_sink_reader.h"
#include "tests/support/video_frames.h"
#include "windows/read_light/light_picture.h"

namespace blinkora::testing {
namespace {

// Long enough never to be reached unless the window is broken; the tests wait for events.
constexpr int kNeverMs = 120'000;

class RecordingDestination : public TextDestination {
public:
    void replaceText(const std::string& cp1252) override { texts.push_back(cp1252); }
    std::vector<std::string> texts;
};

// A folder of the test's own with a clip of a lamp flashing a text, made by the clip maker and
// the ffmpeg command, and a file that is not a video.
class ClipFiles {
public:
    ClipFiles() {
        char pattern[] = "/tmp/blinkora-read-light-XXXXXX";
        folder_ = mkdtemp(pattern);
        std::ofstream(notVideo().toStdString()) << "these are notes, not a video\n";
    }
    ~ClipFiles() { std::system(("rm -rf '" + folder_ + "'").c_str()); }

    QString notVideo() const { return QString::fromStdString(folder_ + "/notes.mp4"); }
    // Makes name.mp4 of text flashed at wpm words a minute.
    QString clip(const std::string& name, const std::string& text, int wpm) const {
        const std::string path = folder_ + "/" + name + ".mp4";
        const std::string command = std::string(LIGHT_CLIP_MAKER) + " --wpm " +
                                    std::to_string(wpm) + " --noise 4 '" + text +
                                    "' 2>/dev/null | ffmpeg -nostdin -v error -y -f rawvideo "
                                    "-pix_fmt gray -s 320x240 -r 30 -i - -c:v libx264 -preset "
                                    "veryfast -pix_fmt yuv420p '" +
                                    path + "'";
        EXPECT_EQ(std::system(command.c_str()), 0);
        return QString::fromStdString(path);
    }

private:
    std::string folder_;
};

class ReadLightWindowTest : public ::testing::Test {
protected:
    template <typename T>
    T* find(const char* name) {
        T* widget = window.findChild<T*>(name);
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }
    QString status() { return find<QLabel>("statusLine")->text(); }
    QString shownText() { return find<QPlainTextEdit>("textRead")->toPlainText(); }
    void click(const char* button) { QTest::mouseClick(find<QPushButton>(button), Qt::LeftButton); }
    void openFile(const QString& path) {
        window.setFileChooser([path](QWidget*) { return path; });
        click("openFileButton");
    }
    bool waitForStatus(const QString& part) {
        return QTest::qWaitFor([&] { return status().contains(part); }, kNeverMs);
    }
    // Reads text through a video sink, as from a camera.
    void readThroughSink(const char* text) {
        auto reader = std::make_unique<VideoSinkReader>(sink, "test camera");
        VideoSinkReader* feed = reader.get();
        window.readFrom(std::move(reader));
        feedScene(flashingScene(text, 15), QVideoFrameFormat::Format_NV12, sink);
        feed->stop();
    }

    RecordingDestination destination;
    QVideoSink sink;
    ReadLightWindow window{destination};
};

TEST_F(ReadLightWindowTest, HasItsTitleAndNamesEveryControl) {
    EXPECT_EQ(window.windowTitle(), "Read light");
    for (const char* name : {"cameraList", "readCameraButton", "openFileButton", "stopButton",
                             "picture", "brightnessPlot", "textRead", "copyButton", "statusLine"}) {
        EXPECT_FALSE(find<QWidget>(name)->accessibleName().isEmpty()) << name;
    }
}

TEST_F(ReadLightWindowTest, SaysThereIsNoCameraAtOnceAndWhenAskedToReadOne) {
    if (find<QComboBox>("cameraList")->count() > 0) {
        GTEST_SKIP() << "this machine has a camera";
    }
    EXPECT_TRUE(status().startsWith("No camera found.")) << status().toStdString();
    EXPECT_FALSE(find<QPushButton>("readCameraButton")->isEnabled());
    click("readCameraButton");
    EXPECT_TRUE(status().startsWith("No camera found.")) << status().toStdString();
}

TEST_F(ReadLightWindowTest, ShowsWhatACameraReadsAndCopiesItToTheControlPanel) {
    window.show();
    readThroughSink("paris sos");
    EXPECT_EQ(shownText(), "paris sos");
    const QString speed = find<QLabel>("speedLabel")->text();
    EXPECT_TRUE(QRegularExpression("^Speed: 15 wpm$").match(speed).hasMatch())
        << speed.toStdString();
    EXPECT_TRUE(status().startsWith("Reading test camera")) << status().toStdString();
    EXPECT_FALSE(find<LightPicture>("picture")->pictureRect().isEmpty());

    click("copyButton");
    EXPECT_EQ(destination.texts, std::vector<std::string>{"paris sos"});
}

TEST_F(ReadLightWindowTest, ReadsAClipFile) {
    const ClipFiles files;
    openFile(files.clip("cq", "cq de paris", 12));
    ASSERT_TRUE(waitForStatus("Finished")) << status().toStdString();
    EXPECT_EQ(status(), "Finished reading cq.mp4.");
    EXPECT_EQ(shownText(), "cq de paris");
    EXPECT_FALSE(find<QPushButton>("stopButton")->isEnabled());
}

TEST_F(ReadLightWindowTest, AFileThatIsNotAVideoIsSaidAndTheTextStays) {
    const ClipFiles files;
    readThroughSink("sos");
    openFile(files.notVideo());
    ASSERT_TRUE(waitForStatus("Cannot read")) << status().toStdString();
    EXPECT_TRUE(status().contains("notes.mp4")) << status().toStdString();
    EXPECT_EQ(shownText(), "sos");
    EXPECT_EQ(window.textRead(), "sos");
}

TEST_F(ReadLightWindowTest, PickingTheLightReadsTheFileAgainLookingThere) {
    const ClipFiles files;
    openFile(files.clip("pick", "tee", 12));
    ASSERT_TRUE(waitForStatus("Finished")) << status().toStdString();
    auto* picture = find<LightPicture>("picture");
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // Far from the lamp (which is at 200..224, 80..104 of 320 x 240): no light there.
    const QRect drawn = picture->pictureRect();
    QTest::mouseClick(picture, Qt::LeftButton, {}, drawn.topLeft() + QPoint(4, 4));
    ASSERT_TRUE(waitForStatus("Finished")) << status().toStdString();
    EXPECT_EQ(shownText(), "");
    // On the lamp.
    const QPoint lamp(drawn.x() + drawn.width() * 212 / 320, drawn.y() + drawn.height() * 92 / 240);
    QTest::mouseClick(picture, Qt::LeftButton, {}, lamp);
    ASSERT_TRUE(waitForStatus("Finished")) << status().toStdString();
    EXPECT_EQ(shownText(), "tee");
}

// The clip's last frame as a grey picture, decoded here on its own.
QImage lastFrameOf(const QString& path) {
    FfmpegVideoFile video(QFile::encodeName(path).toStdString());
    LumaFrame frame;
    QImage last;
    while (video.next(frame)) {
        last = greyPicture(frame);
    }
    return last;
}

// Reading a clip to its end, also again after a pick, leaves its last frame on show; the
// keyboard's cross goes on from where the mouse picked.
TEST_F(ReadLightWindowTest, AFileReadToItsEndShowsItsLastFrameAndTheCrossFollowsAPick) {
    const ClipFiles files;
    const QString clip = files.clip("last", "ee", 12);
    const QImage last = lastFrameOf(clip);
    ASSERT_FALSE(last.isNull());
    openFile(clip);
    ASSERT_TRUE(waitForStatus("Finished")) << status().toStdString();
    auto* picture = find<LightPicture>("picture");
    EXPECT_EQ(picture->picture(), last);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const QRect drawn = picture->pictureRect();
    const QPoint lamp(drawn.x() + drawn.width() * 212 / 320, drawn.y() + drawn.height() * 92 / 240);
    QTest::mouseClick(picture, Qt::LeftButton, {}, lamp);
    ASSERT_TRUE(waitForStatus("Finished")) << status().toStdString();
    EXPECT_EQ(picture->picture(), last);
    QSignalSpy picks(picture, &LightPicture::lightPicked);
    QTest::keyClick(picture, Qt::Key_Return);
    ASSERT_EQ(picks.count(), 1);
    EXPECT_NEAR(picks[0][0].toInt(), 212, 2);
    EXPECT_NEAR(picks[0][1].toInt(), 92, 2);
}

TEST_F(ReadLightWindowTest, StoppingOrClosingWhileAFileIsReadStopsTheWorker) {
    const ClipFiles files;
    const QString clip = files.clip("long", "paris paris paris paris", 8);
    openFile(clip);
    click("stopButton");
    EXPECT_EQ(status(), "Stopped.");
    openFile(clip);
    openFile(clip);  // another file while one is read
    window.show();
    window.close();
    QCoreApplication::processEvents();
    EXPECT_FALSE(status().contains("Finished"));
}

}  // namespace
}  // namespace blinkora::testing
