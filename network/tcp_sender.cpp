#include "network/tcp_sender.h"

#include <fcntl.h>
#include <linux/sockios.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QElapsedTimer>
#include <QHostInfo>
#include <QPointer>
#include <QSocketNotifier>
#include <QTcpSocket>
#include <QTimer>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstring>
#include <functional>

#include "network/addresses.h"
#include "network/socket_errors.h"

namespace blinkora {
namespace {

constexpr int kProgressCheckMs = 1000;

// One message on its way: look-up, connection, writing, closing. Reports once, then deletes
// itself.
class OutgoingMessage : public QObject {
public:
    using Report = std::function<void(bool ok, const QString& status)>;

    OutgoingMessage(const QString& host, std::uint16_t port, const QByteArray& bytes,
                    std::chrono::milliseconds confirmLimit, Report report, QObject* parent)
        : QObject(parent),
          host_(host),
          port_(port),
          bytes_(bytes),
          confirmLimit_(confirmLimit),
          report_(std::move(report)) {}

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
        connect(socket_, &QTcpSocket::bytesWritten, this, &OutgoingMessage::wrote);
        connect(socket_, &QTcpSocket::errorOccurred, this, &OutgoingMessage::failed);
        socket_->connectToHost(address, port_);
    }

    void connected() {
        if (bytes_.isEmpty()) {
            awaitPeersClose();
            return;
        }
        socket_->write(bytes_);
    }

    void wrote(qint64 count) {
        written_ += count;
        if (written_ == bytes_.size()) {
            awaitPeersClose();
        }
    }

    // Everything has been handed to the system, which on loopback may hold all of it in its
    // buffers whether or not the peer reads it. Only the peer's close tells: a peer that read
    // the whole message closes cleanly; one that closes with bytes unread (it cut the message)
    // resets the connection. Qt reports both alike, so the descriptor is watched here instead.
    void awaitPeersClose() {
        descriptor_ = ::fcntl(static_cast<int>(socket_->socketDescriptor()), F_DUPFD_CLOEXEC, 0);
        socket_->disconnect(this);
        socket_->abort();  // closes Qt's descriptor only: the connection stays open on ours
        socket_->deleteLater();
        socket_ = nullptr;
        if (descriptor_ < 0) {
            fail(QStringLiteral("no descriptor left"));
            return;
        }
        ::shutdown(descriptor_, SHUT_WR);
        readable_ = new QSocketNotifier(descriptor_, QSocketNotifier::Read, this);
        connect(readable_, &QSocketNotifier::activated, this, &OutgoingMessage::peerSpoke);
        auto* progress = new QTimer(this);
        connect(progress, &QTimer::timeout, this, &OutgoingMessage::checkProgress);
        progress->start(std::min(kProgressCheckMs, static_cast<int>(confirmLimit_.count())));
        sinceProgress_.start();
    }

    void peerSpoke() {
        char ignored[4096];
        const ssize_t got = ::recv(descriptor_, ignored, sizeof ignored, MSG_DONTWAIT);
        if (got == 0) {
            report(true, QStringLiteral("Message sent to %1 port %2 (%3 bytes)")
                             .arg(host_)
                             .arg(port_)
                             .arg(bytes_.size()));
        } else if (got < 0 && errno != EAGAIN && errno != EINTR) {
            failed(errno == ECONNRESET ? QAbstractSocket::RemoteHostClosedError
                                       : QAbstractSocket::NetworkError);
        }
    }

    // The bytes still unacknowledged shrink while a slow link carries them; only a peer that
    // takes nothing and does not close for the whole limit is given up on.
    void checkProgress() {
        int unacknowledged = 0;
        if (::ioctl(descriptor_, SIOCOUTQ, &unacknowledged) == 0 && unacknowledged < unacked_) {
            sinceProgress_.restart();
        }
        unacked_ = unacknowledged;
        if (sinceProgress_.hasExpired(confirmLimit_.count())) {
            report(false, QStringLiteral("Message sent to %1 port %2 (%3 bytes), not confirmed: "
                                         "the receiver did not close the connection")
                              .arg(host_)
                              .arg(port_)
                              .arg(bytes_.size()));
        }
    }

    void failed(QAbstractSocket::SocketError error) {
        QString why = socketErrorText(error, socket_ != nullptr
                                                 ? socket_->errorString()
                                                 : QString::fromLocal8Bit(std::strerror(errno)));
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
        if (descriptor_ >= 0) {
            // The peer's end is closed or given up on: nothing lingers.
            readable_->setEnabled(false);
            ::close(descriptor_);
            descriptor_ = -1;
        }
        report_(ok, status);
        deleteLater();
    }

    QString host_;
    std::uint16_t port_;
    QByteArray bytes_;
    std::chrono::milliseconds confirmLimit_;
    Report report_;
    QTcpSocket* socket_ = nullptr;
    qint64 written_ = 0;
    int descriptor_ = -1;  // ours once everything is written, for the peer's close
    QSocketNotifier* readable_ = nullptr;
    int unacked_ = INT_MAX;
    QElapsedTimer sinceProgress_;
    bool reported_ = false;
};

}  // namespace

TcpSender::TcpSender(QObject* parent) : QObject(parent) {}

void TcpSender::send(const QString& host, std::uint16_t port, const QByteArray& bytes) {
    auto* message = new OutgoingMessage(
        host, port, bytes, confirmLimit_,
        [this](bool ok, const QString& status) { emit sendFinished(ok, status); }, this);
    // Started from the event loop so that even an immediate failure reports after send()
    // has returned, as every other outcome does.
    QMetaObject::invokeMethod(
        message, [message] { message->start(); }, Qt::QueuedConnection);
}

}  // namespace blinkora
