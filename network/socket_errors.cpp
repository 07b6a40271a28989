/*
 * Turns a socket error into short words for the status line, falling back to the socket's own
 * error string.
 */
#include "network/socket_errors.h"

namespace blinkora {

QString socketErrorText(QAbstractSocket::SocketError error, const QString& errorString) {
    switch (error) {
        // Each listed error gets fixed words, whatever errorString says.
        case QAbstractSocket::ConnectionRefusedError:
            return QStringLiteral("connection refused");
        case QAbstractSocket::RemoteHostClosedError:
            return QStringLiteral("the remote host closed the connection");
        case QAbstractSocket::HostNotFoundError:
            return QStringLiteral("host not found");
        case QAbstractSocket::SocketAccessError:
            return QStringLiteral("permission denied");
        case QAbstractSocket::AddressInUseError:
            return QStringLiteral("address already in use");
        case QAbstractSocket::SocketAddressNotAvailableError:
            return QStringLiteral("address not available");
        case QAbstractSocket::SocketResourceError:
            return QStringLiteral("too many open files or too little memory");
        case QAbstractSocket::SocketTimeoutError:
            return QStringLiteral("timed out");
        // Any other error gets the socket's own text, or "unknown error" when that text is empty.
        default:
            return errorString.isEmpty() ? QStringLiteral("unknown error") : errorString;
    }
}

}  // namespace blinkora
