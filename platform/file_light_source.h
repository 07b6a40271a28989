#pragma once

#include <QString>
#include <QThread>
#include <atomic>
#include <memory>
#include <optional>

#include "platform/light_source.h"

namespace blinkora {

// Reads a lamp from a video file (FfmpegVideoFile) on a worker thread of its own, as fast as the
// processor decodes it. Reports reach the interface thread queued, about ten a second, each with
// the latest picture, then finished(); a file that cannot be read (missing, not a video,
// damaged part-way) ends in failed() with the reason. Deleting the source, or picking the light
// (which reads the file again from its start), stops the worker within a frame and waits for
// it; reports it had queued are dropped.
class FileLightSource : public LightSource {
    Q_OBJECT

public:
    explicit FileLightSource(QString path, QObject* parent = nullptr);
    ~FileLightSource() override;

    void start() override;
    void pickLight(int x, int y) override;
    QString name() const override;

private:
    struct Point {
        int x = 0;
        int y = 0;
    };

    void startWorker(std::optional<Point> near);
    void stopWorker();
    // On the worker thread.
    void read(std::optional<Point> near);
    void readFrames(std::optional<Point> near);
    void post(LightProgress progress);

    const QString path_;
    std::atomic<bool> stopping_{false};
    std::unique_ptr<QThread> worker_;
};

}  // namespace blinkora
