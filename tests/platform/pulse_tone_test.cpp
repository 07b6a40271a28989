// The practice tone without a sound server: one line in the log, silence, and no caller held up.
#include "platform/pulse_tone.h"

#include <gtest/gtest.h>

#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <chrono>
#include <mutex>
#include <thread>

namespace blinkora {
namespace {

using std::chrono::steady_clock;

// The message handler stores into this list and the test reads it through warningsSoFar, both
// under this mutex.
std::mutex warningsMutex;
QStringList warnings;

// Installed as the Qt message handler: it keeps warnings only and drops every other message type.
void keepWarnings(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtWarningMsg) {
        const std::lock_guard lock(warningsMutex);
        warnings << message;
    }
}

// Returns a copy taken under the lock, so the test can read the list while messages still arrive.
QStringList warningsSoFar() {
    const std::lock_guard lock(warningsMutex);
    return warnings;
}

// Keying on for three seconds without a server (three retries of the connection) gives one line.
TEST(PulseToneWithoutServer, SaysSoOnceAndKeysOnSilently) {
    QTemporaryDir dir;
    // The socket path lies in an empty temporary directory, so no server answers there.
    qputenv("PULSE_SERVER", "unix:" + dir.filePath(QStringLiteral("none.sock")).toLocal8Bit());
    const QtMessageHandler previous = qInstallMessageHandler(keepWarnings);
    const auto start = steady_clock::now();
    {
        PulseTone tone;
        // One start and stop every 80 ms for 3.2 s is about 40 keyings.
        while (steady_clock::now() - start < std::chrono::milliseconds(3200)) {
            tone.start(600, 0.5);
            std::this_thread::sleep_for(std::chrono::milliseconds(40));
            tone.stop();
            std::this_thread::sleep_for(std::chrono::milliseconds(40));
        }
        const auto waitedFor = steady_clock::now();
        // The warning may be logged after the loop ends, so the test waits up to 30 s for it.
        while (warningsSoFar().isEmpty() &&
               steady_clock::now() - waitedFor < std::chrono::seconds(30)) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
    // 3.2 s of keying plus at most 30 s of waiting stays under 40 s.
    EXPECT_LT(steady_clock::now() - start, std::chrono::seconds(40)) << "a caller was held up";
    qInstallMessageHandler(previous);
    const QStringList lines = warningsSoFar();
    ASSERT_EQ(lines.size(), 1) << lines.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(lines.front().startsWith(QStringLiteral("Practice tone off: ")))
        << lines.front().toStdString();
}

}  // namespace
}  // namespace blinkora
