#pragma once

#include <QProcess>
#include <QTemporaryDir>
#include <cstdint>
#include <vector>

namespace blinkora::test {

// Records the test sound server's sink (its monitor) with parec, as 16-bit mono at 44100 Hz,
// into a file, from construction until stop(). Needs PULSE_SERVER of the test environment.
class SinkRecorder {
public:
    static constexpr int kRate = 44100;

    SinkRecorder();
    ~SinkRecorder();
    SinkRecorder(const SinkRecorder&) = delete;
    SinkRecorder& operator=(const SinkRecorder&) = delete;

    // True once sound data flows; call (and check) before playing anything.
    bool waitUntilRecording();
    // Milliseconds of sound recorded so far: the recording's own clock.
    double recordedMs() const;
    // Waits until the recording is at least ms long (or ten seconds have passed).
    void waitUntilRecordedMs(double ms) const;
    // The samples recorded so far, while the recording goes on.
    std::vector<int> samples() const;
    // Ends the recording and returns the samples.
    std::vector<int> stop();

private:
    QTemporaryDir dir_;
    QString file_;
    QProcess parec_;
};

}  // namespace blinkora::test
