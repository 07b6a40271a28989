#include "network/tcp_receiver.h"

#include <unistd.h>

#include <QTcpServer>
#include <QThread>
#include <QTimer>
#include <functional>

#include "network/receive_worker.h"
#include "network/socket_errors.h"

namespace blinkora {

// Hands each accepted socket descriptor to the receiver instead of wrapping it in a socket
// of the interface thread: the worker thread creates the socket that reads it.
class ListeningServer : public QTcpServer {
public:
    explicit ListeningServer(std::function<void(qintptr)> onAccepted)
        : onAccepted_(std::move(onAccepted)) {}

protected:
    void incomingConnection(qintptr descriptor) override { onAccepted_(descriptor); }

private:
    std::function<void(qintptr)> onAccepted_;
};

TcpReceiver::TcpReceiver(MessageSink& sink, QObject* parent)
    : QObject(parent),
      server_(std::make_unique<ListeningServer>([this](qintptr d) { accepted(d); })),
      serializer_(sink) {
    server_->setListenBacklogSize(5);
    acceptRetry_ = new QTimer(this);
    acceptRetry_->setSingleShot(true);
    acceptRetry_->setInterval(kAcceptRetry);
    connect(acceptRetry_, &QTimer::timeout, this, &TcpReceiver::resumeAccepting);
    connect(server_.get(), &QTcpServer::acceptError, this, &TcpReceiver::acceptErrorOccurred);
}

TcpReceiver::~TcpReceiver() {
    server_->close();
    for (const qintptr descriptor : waiting_) {
        ::close(static_cast<int>(descriptor));
    }
    // Worker threads still running are children of this receiver: each is stopped and joined
    // here, before the children are deleted.
    for (QThread* thread : findChildren<QThread*>(Qt::FindDirectChildrenOnly)) {
        thread->quit();
        thread->wait();
    }
}

bool TcpReceiver::listen(std::uint16_t port, QString* why) {
    server_->close();
    acceptRetry_->stop();
    if (server_->listen(QHostAddress::AnyIPv4, port)) {
        if (busyWorkers_ >= kMaxWorkers) {
            server_->pauseAccepting();
        }
        return true;
    }
    if (why != nullptr) {
        *why = socketErrorText(server_->serverError(), server_->errorString());
    }
    return false;
}

void TcpReceiver::close() {
    server_->close();
    acceptRetry_->stop();
    // Connections accepted but not yet served were still waiting in the listen queue as far
    // as their peers can tell; closing the listening socket drops those.
    for (const qintptr descriptor : waiting_) {
        ::close(static_cast<int>(descriptor));
    }
    waiting_.clear();
}

bool TcpReceiver::isListening() const {
    return server_->isListening();
}

std::uint16_t TcpReceiver::port() const {
    return server_->isListening() ? server_->serverPort() : 0;
}

void TcpReceiver::accepted(qintptr descriptor) {
    if (busyWorkers_ >= kMaxWorkers) {
        // The server accepts every connection the system has queued before it looks at the
        // pause; keep those until a worker is free.
        waiting_.push_back(descriptor);
        return;
    }
    serve(descriptor);
}

void TcpReceiver::serve(qintptr descriptor) {
    const MessageSerializer::ConnectionId id = nextId_++;
    ++busyWorkers_;
    if (busyWorkers_ >= kMaxWorkers && server_->isListening()) {
        server_->pauseAccepting();
    }
    serializer_.begin(id);

    // The thread and its worker delete themselves once the thread has finished.
    auto* thread = new QThread(this);
    auto* worker = new ReceiveWorker(descriptor, limits_);
    worker->moveToThread(thread);
    connect(thread, &QThread::started, worker, &ReceiveWorker::TcpServer1Accept);
    connect(thread, &QThread::finished, worker, &QObject::deleteLater);
    connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    connect(worker, &ReceiveWorker::lineReceived, this,
            [this, id](const QString& line) { serializer_.append(id, line); });
    connect(worker, &ReceiveWorker::finished, this,
            [this, id, thread](ReceiveWorker::Ending ending) {
                thread->quit();
                workerFinished(id, ending);
            });
    connect(thread, &QThread::finished, this, [this] { --runningThreads_; });
    ++runningThreads_;
    thread->start();
}

void TcpReceiver::workerFinished(MessageSerializer::ConnectionId id, ReceiveWorker::Ending ending) {
    serializer_.finish(id);
    --busyWorkers_;
    if (!waiting_.empty()) {
        const qintptr next = waiting_.front();
        waiting_.pop_front();
        serve(next);
    } else {
        resumeAccepting();
    }
    if (ending == ReceiveWorker::Ending::Cut) {
        emit messageCut();
    } else if (ending != ReceiveWorker::Ending::Complete) {
        emit messageTimedOut(ending);
    }
}

void TcpReceiver::acceptErrorOccurred() {
    // The server has paused accepting. Resuming at once would fail again at once while the
    // cause (e.g. no descriptor left) lasts.
    acceptRetry_->start();
    emit acceptFailed(socketErrorText(server_->serverError(), server_->errorString()));
}

void TcpReceiver::resumeAccepting() {
    if (server_->isListening() && busyWorkers_ < kMaxWorkers && !acceptRetry_->isActive()) {
        server_->resumeAccepting();
    }
}

}  // namespace blinkora
