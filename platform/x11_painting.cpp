/*
 * Sets QT_XCB_NO_MITSHM to 1 unless the environment already sets it, so Qt paints without shared
 * memory.
 */
#include "platform/x11_painting.h"

#include <QByteArray>
#include <QtGlobal>

namespace blinkora {

void sendPixelsThroughTheXConnection() {
    if (!qEnvironmentVariableIsSet("QT_XCB_NO_MITSHM")) {
        qputenv("QT_XCB_NO_MITSHM", QByteArrayLiteral("1"));
    }
}

}  // namespace blinkora
