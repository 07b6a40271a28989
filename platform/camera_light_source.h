#pragma once

#include <QCamera>
#include <QCameraDevice>
#include <QMediaCaptureSession>
#include <QMediaDevices>
#include <QVideoSink>

#include "platform/light_source.h"
#include "platform/video_sink_reader.h"

namespace blinkora {

// Reads a lamp live from a camera (Qt Multimedia: a QCamera, a capture session and a video
// sink), preferring an uncompressed picture format near 640 x 480 so that a frame's luma is
// taken without conversion. No camera at all: failed("No camera found."). The camera lost
// while reading (unplugged, or an error of its own): the character being read is completed, then
// failed() says what happened. Interface thread only.
class CameraLightSource : public LightSource {
    Q_OBJECT

public:
    // device: the camera to read; a null device means the system's default camera.
    explicit CameraLightSource(const QCameraDevice& device, QObject* parent = nullptr);
    ~CameraLightSource() override;

    void start() override;
    void pickLight(int x, int y) override { reader_.pickLight(x, y); }
    QString name() const override;

private:
    void fail(const QString& message);
    void checkStillThere();

    QCameraDevice device_;
    QMediaDevices devices_;
    QVideoSink sink_;
    VideoSinkReader reader_;
    QMediaCaptureSession session_;
    QCamera* camera_ = nullptr;  // a child, while reading
};

// The camera format to ask for: uncompressed if the camera offers it, the size nearest to
// 640 x 480, then the highest frame rate; a null format when the camera lists none.
QCameraFormat preferredCameraFormat(const QCameraDevice& device);

}  // namespace blinkora
