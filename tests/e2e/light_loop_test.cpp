// The lamp read back by light: the program's lamp window filmed from the test X server while it
// flashes a text (ffmpeg's x11grab), and the recording read by blinkora-read.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <cstdlib>

#include "e2e_fixture.h"
#include "tests/support/again_if_disturbed.h"

namespace blinkora::e2e {
namespace {

using std::chrono::seconds;

// Films a rectangle of the screen into an MKV file, packet by packet (it stays readable however
// the recording ends), until stop().
class ScreenRecording {
public:
    ScreenRecording(Rect area, const QString& file) : file_(file) {
        const QString display = QString::fromLocal8Bit(std::getenv("DISPLAY"));
        process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process_.start("ffmpeg", {"-nostdin",
                                  "-v",
                                  "error",
                                  "-y",
                                  "-f",
                                  "x11grab",
                                  "-framerate",
                                  "30",
                                  "-video_size",
                                  QString("%1x%2").arg(area.width).arg(area.height),
                                  "-i",
                                  QString("%1+%2,%3").arg(display).arg(area.x).arg(area.y),
                                  "-c:v",
                                  "libx264",
                                  "-preset",
                                  "ultrafast",
                                  "-flush_packets",
                                  "1",
                                  "-pix_fmt",
                                  "yuv420p",
                                  file});
    }
    ~ScreenRecording() { stop(); }

    // Whether frames are being written, waiting for the first at most limit; why not if not.
    std::string started(seconds limit) {
        if (!process_.waitForStarted(static_cast<int>(limit.count()) * 1000)) {
            return "ffmpeg did not start: " + process_.errorString().toStdString();
        }
        for (int waited = 0; waited < limit.count() * 20; ++waited) {
            if (QFileInfo(file_).size() > 0) {
                return "";
            }
            if (process_.state() == QProcess::NotRunning) {
                return "ffmpeg ended with status " + std::to_string(process_.exitCode());
            }
            QThread::msleep(50);
        }
        return "ffmpeg wrote nothing";
    }
    // Ends the recording as Ctrl+C would, so that ffmpeg writes out what it holds.
    bool stop() {
        if (process_.state() == QProcess::NotRunning) {
            return process_.exitStatus() == QProcess::NormalExit;
        }
        ::kill(static_cast<pid_t>(process_.processId()), SIGINT);
        if (!process_.waitForFinished(30'000)) {
            process_.kill();
            process_.waitForFinished();
            return false;
        }
        return true;
    }

private:
    QString file_;
    QProcess process_;
};

std::string readVideo(const QString& file) {
    QProcess read;
    read.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    read.start(BLINKORA_READ, {file});
    read.waitForFinished(-1);
    return read.readAllStandardOutput().toStdString();
}

class LightLoopTest : public EndToEndTest {
protected:
    // Flashes the text in a new copy while ffmpeg films the lamp, and reads the film back.
    std::string filmAndRead(const std::string& text) {
        const ProgramCopy& copy = startCopy();
        const ControlPanel panel = openControlPanel(copy);
        panel.typeText(text);
        panel.setSpeeds(10, 10);
        const ScreenWatch& lamp = watch({copy.lampCentre()});
        // The lamp (40 x 40 pixels) and the window around it, as a camera would frame it.
        const Point centre = copy.lampCentre();
        QTemporaryDir dir;
        const QString film = dir.filePath("lamp.mkv");
        ScreenRecording recording(
            {std::max(0, centre.x - 80), std::max(0, centre.y - 60), 160, 120}, film);
        EXPECT_EQ(recording.started(seconds(20)), "");
        if (HasFailure()) {
            return {};
        }
        panel.pressStart();
        edgesAfterMarks(lamp, 0, markCount(text), seconds(60));
        EXPECT_TRUE(recording.stop());
        return readVideo(film);
    }
};

TEST_F(LightLoopTest, LampFilmedFromTheScreenIsReadBackByBlinkoraRead) {
    // ffmpeg grabs the screen on a timer of its own: on a busy machine it can miss frames for a
    // while, as a camera would, and a film so cut is filmed again in a new copy. A fault in the
    // reading shows in every film.
    const std::string read =
        test::againIfDisturbed([&] { return filmAndRead("paris 73"); },
                               [](const std::string& r) { return r != "paris 73\n"; });
    EXPECT_EQ(read, "paris 73\n");
}

}  // namespace
}  // namespace blinkora::e2e
