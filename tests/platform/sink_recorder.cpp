#include "sink_recorder.h"

#include <signal.h>
#include <sys/prctl.h>

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QThread>

namespace blinkora::test {
namespace {

constexpr int kBytesPerMs = SinkRecorder::kRate * 2 / 1000;

// Polls a condition of the outside world (the recorder process), never a timer of our own.
template <typename Condition>
bool pollFor(int limitMs, Condition condition) {
    QElapsedTimer elapsed;
    elapsed.start();
    while (!condition()) {
        if (elapsed.elapsed() > limitMs) {
            return false;
        }
        QThread::msleep(5);
    }
    return true;
}

}  // namespace

SinkRecorder::SinkRecorder() : file_(dir_.filePath(QStringLiteral("sink.raw"))) {
    // A test that crashes takes the recorder with it rather than leaving it holding CTest's
    // output pipe.
    parec_.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
    parec_.setStandardOutputFile(file_);
    parec_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // A small latency and a raw format: otherwise the monitor hands over short sounds late or
    // not at all.
    parec_.start(QStringLiteral("parec"),
                 {QStringLiteral("-d"), QStringLiteral("testsink.monitor"),
                  QStringLiteral("--latency-msec=20"), QStringLiteral("--format=s16le"),
                  QStringLiteral("--rate=%1").arg(kRate), QStringLiteral("--channels=1"),
                  QStringLiteral("--raw")});
}

SinkRecorder::~SinkRecorder() {
    if (parec_.state() != QProcess::NotRunning) {
        parec_.kill();
        parec_.waitForFinished(3000);
    }
}

bool SinkRecorder::waitUntilRecording() {
    // A tenth of a second of data shows that the stream runs.
    return parec_.waitForStarted(5000) && pollFor(5000, [this] { return recordedMs() >= 100; });
}

double SinkRecorder::recordedMs() const {
    return static_cast<double>(QFileInfo(file_).size()) / kBytesPerMs;
}

void SinkRecorder::waitUntilRecordedMs(double ms) const {
    pollFor(10000, [&] { return recordedMs() >= ms; });
}

std::vector<int> SinkRecorder::samples() const {
    QFile file(file_);
    std::vector<int> samples;
    if (!file.open(QIODevice::ReadOnly)) {
        return samples;
    }
    const QByteArray bytes = file.readAll();
    samples.reserve(static_cast<std::size_t>(bytes.size() / 2));
    for (qsizetype i = 0; i + 1 < bytes.size(); i += 2) {
        const auto low = static_cast<std::uint8_t>(bytes[i]);
        const auto high = static_cast<std::uint8_t>(bytes[i + 1]);
        samples.push_back(static_cast<std::int16_t>(low | (high << 8)));
    }
    return samples;
}

std::vector<int> SinkRecorder::stop() {
    // A recorder that has already ended has no process id; kill(0) would hit the whole group.
    if (const auto pid = static_cast<pid_t>(parec_.processId()); pid > 0) {
        ::kill(pid, SIGTERM);
    }
    parec_.waitForFinished(3000);
    return samples();
}

}  // namespace blinkora::test
