#pragma once

#include <QAbstractSocket>
#include <QString>

namespace blinkora {

// Why a socket operation failed, in words for the status line ("permission denied",
// "connection refused"). Errors without words of their own use the socket's errorString().
QString socketErrorText(QAbstractSocket::SocketError error, const QString& errorString);

}  // namespace blinkora
