#pragma once

#include <QObject>
#include <QString>
#include <chrono>
#include <cstdint>
#include <deque>
#include <memory>

#include "network/message_serializer.h"

namespace blinkora {

class MessageSink;
class ListeningServer;

// The receiver: listens on all local IPv4 addresses, serves each connection on a worker
// thread and writes each message into the sink, whole and in the order the connections were
// served. At most kMaxWorkers connections are served at once; later ones wait until a worker is
// free. Interface thread only; the workers only read their sockets.
class TcpReceiver : public QObject {
    Q_OBJECT

public:
    static constexpr int kMaxWorkers = 10;
    static constexpr std::chrono::milliseconds kDefaultIdleLimit{30000};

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

    // How long a connection may receive nothing before it ends as if closed. Applies to
    // connections served from now on.
    void setIdleLimit(std::chrono::milliseconds limit) { idleLimit_ = limit; }

signals:
    // A message passed the byte limit; what arrived before the limit was kept.
    void messageCut();

private:
    void accepted(qintptr descriptor);
    void serve(qintptr descriptor);
    void workerFinished(MessageSerializer::ConnectionId id, bool cut);

    std::unique_ptr<ListeningServer> server_;
    MessageSerializer serializer_;
    std::chrono::milliseconds idleLimit_ = kDefaultIdleLimit;
    MessageSerializer::ConnectionId nextId_ = 1;
    int busyWorkers_ = 0;
    // Accepted connections waiting for a free worker.
    std::deque<qintptr> waiting_;
};

}  // namespace blinkora
