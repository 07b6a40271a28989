#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <memory>
#include <vector>

#include "platform/light_source.h"

class QMediaDevices;

namespace blinkora {

// A camera present on the system, as the user chooses it.
struct CameraChoice {
    QByteArray id;
    QString description;
};

// The cameras present now, the system's default first; empty when there is none.
std::vector<CameraChoice> camerasPresent();

// A source reading the camera with this id live (see CameraLightSource); an id no camera has,
// or an empty one, means the default camera, and with no camera at all the source's start()
// fails with "No camera found.".
std::unique_ptr<LightSource> cameraLightSource(const QByteArray& id);

// Tells when a camera is plugged in or removed. Interface thread.
class CameraWatch : public QObject {
    Q_OBJECT

public:
    explicit CameraWatch(QObject* parent = nullptr);

Q_SIGNALS:
    void changed();

private:
    QMediaDevices* devices_;
};

}  // namespace blinkora
