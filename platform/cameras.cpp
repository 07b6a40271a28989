/*
 * Lists cameras and makes camera light sources, both from the current QMediaDevices video inputs.
 * CameraWatch relays the system's video-input changes as its changed signal.
 */
#include "platform/cameras.h"

#include <QMediaDevices>

#include "platform/camera_light_source.h"

namespace blinkora {

std::vector<CameraChoice> camerasPresent() {
    std::vector<CameraChoice> cameras;
    const QCameraDevice preferred = QMediaDevices::defaultVideoInput();
    for (const QCameraDevice& camera : QMediaDevices::videoInputs()) {
        const CameraChoice choice{camera.id(), camera.description()};
        // The default camera is moved to the front, and the others keep the order the system lists
        // them in.
        if (camera == preferred) {
            cameras.insert(cameras.begin(), choice);
        } else {
            cameras.push_back(choice);
        }
    }
    return cameras;
}

std::unique_ptr<LightSource> cameraLightSource(const QByteArray& id) {
    for (const QCameraDevice& camera : QMediaDevices::videoInputs()) {
        if (camera.id() == id) {
            return std::make_unique<CameraLightSource>(camera);
        }
    }
    // A null device: CameraLightSource then uses the system default camera, or fails in start when
    // there is none.
    return std::make_unique<CameraLightSource>(QCameraDevice());
}

CameraWatch::CameraWatch(QObject* parent) : QObject(parent), devices_(new QMediaDevices(this)) {
    connect(devices_, &QMediaDevices::videoInputsChanged, this, &CameraWatch::changed);
}

}  // namespace blinkora
