#pragma once

#include <QString>
#include <atomic>
#include <deque>
#include <mutex>
#include <optional>
#include <thread>

#include "platform/light_source.h"

namespace blinkora {

// Reads a lamp from a video file (FfmpegVideoFile) on a worker thread of its own, as fast as the
// processor decodes it. Reports reach the interface thread queued, about ten a second, each with
// the latest picture, then finished(); a file that cannot be read (missing, not a video,
// damaged part-way) ends in failed() with the reason, after what was read up to there. Deleting
// the source, or picking the light (which reads the file again from its start), stops the
// worker within a frame and waits for it; reports it had not delivered yet are dropped.
class FileLightSource : public LightSource {
    Q_OBJECT

public:
    explicit FileLightSource(QString path, QObject* parent = nullptr);
    ~FileLightSource() override;

    void start() override;
    void pickLight(int x, int y) override;
    QString name() const override;

Q_SIGNALS:
    // The worker has queued reports (emitted on the worker thread).
    void reportsWaiting();

private:
    struct Point {
        int x = 0;
        int y = 0;
    };
    // One report of the worker: progress, or the end (failure empty: the whole file was read).
    struct Report {
        std::optional<LightProgress> progress;
        std::optional<QString> failure;
    };

    void startWorker(std::optional<Point> near);
    void stopWorker();
    void deliverReports();
    // On the worker thread.
    void read(std::optional<Point> near);
    void readFrames(std::optional<Point> near);
    void queue(Report report);

    const QString path_;
    std::atomic<bool> stopping_{false};
    std::thread worker_;
    // Handed from the worker to the interface thread under the mutex, so that the hand-over is
    // ours and visible to ThreadSanitizer, not hidden in Qt's event queue.
    std::mutex reportsMutex_;
    std::deque<Report> reports_;
};

}  // namespace blinkora
