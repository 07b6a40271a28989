#include "network/tcp_sender.h"

#include <QHostInfo>
#include <QPointer>
#include <QTcpSocket>
#include <functional>

#include "network/addresses.h"
#include "network/socket_errors.h"

namespace blinkora {
namespace {

// One message on its way: look-up, connection, writing, closing. Reports once, then deletes
// itself.
class OutgoingMessage : public QObject {
public:
    using Report = std::function<void(bool ok, const QString& status)>;

    OutgoingMessage(const QString& host, std::uint16_t port, const QByteArray& bytes, Report report,
                    QObject* parent)
        : QObject(parent), host_(host), port_(port), bytes_(bytes), report_(std::move(report)) {}

    void start() {
        if (host_.isEmpty()) {
            fail(QStringLiteral("no remote address"));
        } else if (!namesDottedAddress(host_)) {
            QHostInfo::lookupHost(host_, this, &OutgoingMessage::lookedUp);
        } else if (const auto address = parseDottedIPv4(host_)) {
            connectTo(*address);
        } else {
            fail(QStringLiteral("not a valid IPv4 address"));
        }
    }

private:
    void lookedUp(const QHostInfo& info) {
        if (const auto address = firstIPv4(info.addresses())) {
            connectTo(*address);
        } else if (!info.addresses().isEmpty()) {
            // IPv6 text such as "::1", or a name with IPv6 addresses only: the host exists,
            // but messages go over IPv4.
            fail(QStringLiteral("no IPv4 address"));
        } else {
            fail(QStringLiteral("host not found"));
        }
    }

    void connectTo(const QHostAddress& address) {
        socket_ = new QTcpSocket(this);
        connect(socket_, &QTcpSocket::connected, this, &OutgoingMessage::connected);
        connect(socket_, &QTcpSocket::bytesWritten, this,
                [this](qint64 count) { written_ += count; });
        connect(socket_, &QTcpSocket::disconnected, this, &OutgoingMessage::closed);
        connect(socket_, &QTcpSocket::errorOccurred, this, &OutgoingMessage::failed);
        socket_->connectToHost(address, port_);
    }

    void connected() {
        socket_->write(bytes_);
        // Closes once everything written has been handed to the system.
        socket_->disconnectFromHost();
    }

    void closed() {
        if (written_ == bytes_.size()) {
            report(true, QStringLiteral("Message sent to %1 port %2 (%3 bytes)")
                             .arg(host_)
                             .arg(port_)
                             .arg(bytes_.size()));
        } else {
            failed(QAbstractSocket::RemoteHostClosedError);
        }
    }

    void failed(QAbstractSocket::SocketError error) {
        // A peer that closes as soon as it has the whole message may be seen closing before
        // this side has closed: the message was delivered all the same.
        if (written_ == bytes_.size() && error == QAbstractSocket::RemoteHostClosedError) {
            closed();
            return;
        }
        QString why = socketErrorText(error, socket_->errorString());
        if (written_ > 0) {
            why += QStringLiteral(" after %1 of %2 bytes").arg(written_).arg(bytes_.size());
        }
        fail(why);
    }

    void fail(const QString& why) {
        report(false, QStringLiteral("Cannot send to %1 port %2: %3")
                          .arg(host_.isEmpty() ? QStringLiteral("\"\"") : host_)
                          .arg(port_)
                          .arg(why));
    }

    void report(bool ok, const QString& status) {
        if (reported_) {
            return;
        }
        reported_ = true;
        if (socket_ != nullptr) {
            socket_->abort();
        }
        report_(ok, status);
        deleteLater();
    }

    QString host_;
    std::uint16_t port_;
    QByteArray bytes_;
    Report report_;
    QTcpSocket* socket_ = nullptr;
    qint64 written_ = 0;
    bool reported_ = false;
};

}  // namespace

TcpSender::TcpSender(QObject* parent) : QObject(parent) {}

void TcpSender::send(const QString& host, std::uint16_t port, const QByteArray& bytes) {
    auto* message = new OutgoingMessage(
        host, port, bytes,
        [this](bool ok, const QString& status) { emit sendFinished(ok, status); }, this);
    // Started from the event loop so that even an immediate failure reports after send()
    // has returned, as every other outcome does.
    QMetaObject::invokeMethod(
        message, [message] { message->start(); }, Qt::QueuedConnection);
}

}  // namespace blinkora
