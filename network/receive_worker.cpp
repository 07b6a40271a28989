#include "network/receive_worker.h"

#include <poll.h>

#include <QTcpSocket>
#include <QTimer>
#include <string_view>

namespace blinkora {
namespace {

constexpr qint64 kReadChunk = 64 * 1024;

}  // namespace

ReceiveWorker::ReceiveWorker(qintptr descriptor, std::chrono::milliseconds idleLimit)
    : descriptor_(descriptor), idleLimit_(idleLimit) {}

void ReceiveWorker::TcpServer1Accept() {
    socket_ = new QTcpSocket(this);
    idle_ = new QTimer(this);
    idle_->setSingleShot(true);
    idle_->setInterval(idleLimit_);
    connect(idle_, &QTimer::timeout, this, &ReceiveWorker::idleLimitReached);
    connect(socket_, &QTcpSocket::readyRead, this, &ReceiveWorker::readAvailable);
    connect(socket_, &QTcpSocket::disconnected, this, &ReceiveWorker::peerGone);
    connect(socket_, &QTcpSocket::errorOccurred, this, &ReceiveWorker::peerGone);
    if (!socket_->setSocketDescriptor(descriptor_)) {
        peerGone();
        return;
    }
    idle_->start();
    // Bytes may have arrived with the connection, before readyRead was connected.
    readAvailable();
}

void ReceiveWorker::readAvailable() {
    if (ended_) {
        return;
    }
    idle_->start();
    while (assembler_.state() == MessageAssembler::State::Reading &&
           socket_->bytesAvailable() > 0) {
        const QByteArray chunk = socket_->read(kReadChunk);
        assembler_.feed(
            std::string_view(chunk.constData(), static_cast<std::size_t>(chunk.size())));
        reportLines();
    }
    if (assembler_.state() != MessageAssembler::State::Reading) {
        end();
    }
}

void ReceiveWorker::idleLimitReached() {
    if (ended_) {
        return;
    }
    // The socket only learns of new bytes (or the peer's close) when its notifier is served,
    // so the system is asked directly; the notifier then passes them on as usual.
    pollfd socket{static_cast<int>(socket_->socketDescriptor()), POLLIN, 0};
    if (::poll(&socket, 1, 0) > 0) {
        idle_->start();
        return;
    }
    peerGone();
}

void ReceiveWorker::peerGone() {
    if (ended_) {
        return;
    }
    readAvailable();
    if (ended_) {
        return;
    }
    assembler_.endOfStream();
    reportLines();
    end();
}

void ReceiveWorker::reportLines() {
    for (const std::string& line : assembler_.takeLines()) {
        emit lineReceived(QString::fromStdU16String(decodeLine(line)));
    }
}

void ReceiveWorker::end() {
    if (ended_) {
        return;
    }
    ended_ = true;
    idle_->stop();
    socket_->close();
    emit finished(assembler_.state() == MessageAssembler::State::Cut);
}

}  // namespace blinkora
