#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <cstdint>

namespace blinkora::testing {

// A plain TCP peer on 127.0.0.1 that keeps every byte of the connections made to it.
class ByteCollector : public QObject {
public:
    ByteCollector() {
        server_.listen(QHostAddress::LocalHost, 0);
        connect(&server_, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* socket = server_.nextPendingConnection()) {
                connect(socket, &QTcpSocket::readyRead, this,
                        [this, socket] { bytes += socket->readAll(); });
                connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
                    bytes += socket->readAll();
                    ++closed;
                });
            }
        });
    }

    std::uint16_t port() const { return server_.serverPort(); }

    QByteArray bytes;
    int closed = 0;  // connections the peer has closed

private:
    QTcpServer server_;
};

// A port on which nothing listens right now.
inline std::uint16_t unusedPort() {
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

}  // namespace blinkora::testing
