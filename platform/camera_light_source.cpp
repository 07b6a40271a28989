/*
 * Chooses a camera format by ranking every format the device lists and keeping the lowest, then
 * runs a live camera. start builds a QCamera with that format and wires it through the capture
 * session into the video sink, which the reader consumes; the reader's progress is forwarded
 * unchanged. A camera error and a device-list change that drops this device both go through fail,
 * which tears the camera down at most once per start and emits failed.
 */
#include "platform/camera_light_source.h"

#include <cstdlib>
#include <tuple>

namespace blinkora {

namespace {

// Smaller ranks better.
std::tuple<bool, int, float> rankOf(const QCameraFormat& format) {
    // Tuples compare field by field. A non-JPEG format (false) beats any JPEG one; then the
    // smaller distance from 640 x 480 wins; then the negated rate puts the faster format first.
    // For example, a raw 1280 x 720 (distance 640 + 240 = 880) still beats a JPEG 640 x 480.
    const QSize size = format.resolution();
    const bool compressed = format.pixelFormat() == QVideoFrameFormat::Format_Jpeg;
    const int sizeDistance = std::abs(size.width() - 640) + std::abs(size.height() - 480);
    return {compressed, sizeDistance, -format.maxFrameRate()};
}

}  // namespace

QCameraFormat preferredCameraFormat(const QCameraDevice& device) {
    QCameraFormat best;
    for (const QCameraFormat& format : device.videoFormats()) {
        // Because the comparison is strict, the format listed first wins among equal ranks.
        if (best.isNull() || rankOf(format) < rankOf(best)) {
            best = format;
        }
    }
    return best;
}

CameraLightSource::CameraLightSource(const QCameraDevice& device, QObject* parent)
    : LightSource(parent),
      device_(device.isNull() ? QMediaDevices::defaultVideoInput() : device),
      reader_(sink_, device_.description()) {
    connect(&reader_, &LightSource::progressed, this, &LightSource::progressed);
    connect(&devices_, &QMediaDevices::videoInputsChanged, this,
            &CameraLightSource::checkStillThere);
}

CameraLightSource::~CameraLightSource() {
    // The camera is stopped and detached from the session here, before the members are destroyed.
    if (camera_) {
        camera_->stop();
        session_.setCamera(nullptr);
    }
}

QString CameraLightSource::name() const {
    return device_.isNull() ? tr("the camera") : device_.description();
}

void CameraLightSource::start() {
    if (device_.isNull()) {
        Q_EMIT failed(tr("No camera found."));
        return;
    }
    camera_ = new QCamera(device_, this);
    const QCameraFormat format = preferredCameraFormat(device_);
    if (!format.isNull()) {
        camera_->setCameraFormat(format);
    }
    connect(camera_, &QCamera::errorOccurred, this, [this](QCamera::Error, const QString& reason) {
        fail(tr("The camera stopped: %1").arg(reason));
    });
    session_.setCamera(camera_);
    session_.setVideoSink(&sink_);
    reader_.start();
    camera_->start();
}

void CameraLightSource::checkStillThere() {
    // No camera means nothing is being read, so device-list changes are ignored.
    if (!camera_) {
        return;
    }
    for (const QCameraDevice& present : QMediaDevices::videoInputs()) {
        // Presence is judged by id alone, so a camera that stays plugged in keeps the read going.
        if (present.id() == device_.id()) {
            return;
        }
    }
    fail(tr("The camera \"%1\" was disconnected.").arg(device_.description()));
}

void CameraLightSource::fail(const QString& message) {
    // camera_ is cleared below, so a second cause arriving later does nothing and failed is
    // emitted only once.
    if (!camera_) {
        return;
    }
    camera_->stop();
    session_.setCamera(nullptr);
    // This may run inside the camera's own signal.
    camera_->deleteLater();
    camera_ = nullptr;
    reader_.stop();
    Q_EMIT failed(message);
}

}  // namespace blinkora
