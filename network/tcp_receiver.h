#pragma once

#include <QObject>
#include <QString>
#include <chrono>
#include <cstdint>
#include <deque>
#include <memory>

#include "network/message_serializer.h"
#include "network/receive_limits.h"
#include "network/receive_worker.h"

class QTimer;

namespace blinkora {

class MessageSink;
class ListeningServer;

// The receiver: listens on all local IPv4 addresses, serves each connection on a worker
// thread and writes each message into the sink, whole and in the order the connections were
// served. At most kMaxWorkers connections are served at once; later ones wait until a worker is
// free, which the limits of each connection bound. Interface thread only; the workers only read
// their sockets.
class TcpReceiver : public QObject {
    Q_OBJECT

public:
    static constexpr int kMaxWorkers = 10;
    // After a failed accept (e.g. too many open files), accepting resumes after this pause.
    static constexpr std::chrono::milliseconds kAcceptRetry{1000};

    // sink must outlive the receiver.
    explicit TcpReceiver(MessageSink& sink, QObject* parent = nullptr);
    // Closes the listening socket and every connection, waiting for the workers to stop.
    ~TcpReceiver() override;

    // Starts listening at port (0: a port the system chooses) with a backlog of 5. On failure
    // returns false and sets *why (e.g. "permission denied"); nothing listens then.
    bool listen(std::uint16_t port, QString* why);
    // Stops accepting and closes the listening socket; messages being received are still
    // delivered. No effect when not listening.
    void close();
    bool isListening() const;
    // The port listened on; 0 when not listening.
    std::uint16_t port() const;

    // Connections accepted and not yet wholly closed: waiting for a worker, being served, or
    // served by a worker thread that has not yet ended.
    int connectionsInService() const { return static_cast<int>(waiting_.size()) + runningThreads_; }

    // How long a connection may hold a worker. Apply to connections served from now on.
    void setLimits(const ReceiveLimits& limits) { limits_ = limits; }
    void setIdleLimit(std::chrono::milliseconds limit) { limits_.idle = limit; }
    const ReceiveLimits& limits() const { return limits_; }

signals:
    // A message passed the byte limit; what arrived before the limit was kept.
    void messageCut();
    // A connection was ended by the idle limit or by its deadline; what arrived was kept.
    void messageTimedOut(blinkora::ReceiveWorker::Ending ending);
    // Accepting a connection failed (why: e.g. "too many open files"); the receiver goes on
    // listening and tries again after kAcceptRetry.
    void acceptFailed(const QString& why);

private:
    void accepted(qintptr descriptor);
    void serve(qintptr descriptor);
    void workerFinished(MessageSerializer::ConnectionId id, ReceiveWorker::Ending ending);
    void acceptErrorOccurred();
    void resumeAccepting();

    std::unique_ptr<ListeningServer> server_;
    MessageSerializer serializer_;
    QTimer* acceptRetry_ = nullptr;
    ReceiveLimits limits_;
    MessageSerializer::ConnectionId nextId_ = 1;
    int busyWorkers_ = 0;
    // Worker threads started and not yet finished.
    int runningThreads_ = 0;
    // Accepted connections waiting for a free worker.
    std::deque<qintptr> waiting_;
};

}  // namespace blinkora
