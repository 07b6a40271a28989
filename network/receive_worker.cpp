#include "network/receive_worker.h"

#include <poll.h>

#include <QTcpSocket>
#include <QTimer>
#include <algorithm>
#include <string_view>

namespace blinkora {
namespace {

constexpr qint64 kReadChunk = 64 * 1024;

QTimer* singleShotTimer(QObject* parent) {
    auto* timer = new QTimer(parent);
    timer->setSingleShot(true);
    return timer;
}

}  // namespace

ReceiveWorker::ReceiveWorker(qintptr descriptor, const ReceiveLimits& limits)
    : descriptor_(descriptor), limits_(limits) {}

void ReceiveWorker::TcpServer1Accept() {
    socket_ = new QTcpSocket(this);
    idle_ = singleShotTimer(this);
    idle_->setInterval(limits_.idle);
    deadline_ = singleShotTimer(this);
    connect(idle_, &QTimer::timeout, this, &ReceiveWorker::idleLimitReached);
    connect(deadline_, &QTimer::timeout, this, &ReceiveWorker::deadlineReached);
    connect(socket_, &QTcpSocket::readyRead, this, &ReceiveWorker::readAvailable);
    connect(socket_, &QTcpSocket::disconnected, this, &ReceiveWorker::peerGone);
    connect(socket_, &QTcpSocket::errorOccurred, this, &ReceiveWorker::peerGone);
    if (!socket_->setSocketDescriptor(descriptor_)) {
        peerGone();
        return;
    }
    served_.start();
    idle_->start();
    moveDeadline();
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
        bytesReceived_ += static_cast<std::uint64_t>(chunk.size());
        assembler_.feed(
            std::string_view(chunk.constData(), static_cast<std::size_t>(chunk.size())));
        reportLines();
    }
    if (assembler_.state() != MessageAssembler::State::Reading) {
        end(Ending::Complete);
        return;
    }
    moveDeadline();
}

std::chrono::milliseconds ReceiveWorker::timeLeft() const {
    return messageDeadline(limits_, bytesReceived_) - std::chrono::milliseconds(served_.elapsed());
}

void ReceiveWorker::moveDeadline() {
    deadline_->start(std::max(timeLeft(), std::chrono::milliseconds(0)));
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
    endEarly(Ending::Idle);
}

void ReceiveWorker::deadlineReached() {
    if (ended_) {
        return;
    }
    // What the system holds for a starved thread counts towards the deadline.
    takeWaitingBytes();
    if (ended_) {
        return;
    }
    if (timeLeft() <= std::chrono::milliseconds(0)) {
        endEarly(Ending::Deadline);
    } else {
        moveDeadline();
    }
}

void ReceiveWorker::peerGone() {
    endEarly(Ending::Complete);
}

void ReceiveWorker::takeWaitingBytes() {
    // The socket only learns of new bytes when its notifier is served; asked with nothing
    // waiting it would report a time-out as an error.
    pollfd socket{static_cast<int>(socket_->socketDescriptor()), POLLIN, 0};
    if (::poll(&socket, 1, 0) > 0) {
        socket_->waitForReadyRead(0);
    }
}

void ReceiveWorker::endEarly(Ending ending) {
    if (ended_) {
        return;
    }
    if (ending != Ending::Complete) {
        takeWaitingBytes();
    }
    readAvailable();
    if (ended_) {
        return;
    }
    assembler_.endOfStream();
    reportLines();
    end(ending);
}

void ReceiveWorker::reportLines() {
    for (const std::string& line : assembler_.takeLines()) {
        emit lineReceived(QString::fromStdU16String(decodeLine(line)));
    }
}

void ReceiveWorker::end(Ending ending) {
    if (ended_) {
        return;
    }
    ended_ = true;
    idle_->stop();
    deadline_->stop();
    socket_->close();
    emit finished(assembler_.state() == MessageAssembler::State::Cut ? Ending::Cut : ending);
}

}  // namespace blinkora
