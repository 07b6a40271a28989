#pragma once

#include <QObject>
#include <QString>
#include <chrono>

#include "engine/message_protocol.h"

class QTcpSocket;
class QTimer;

namespace blinkora {

// Serves one accepted connection on a thread of its own: reads its message and reports each
// line, then the end, through queued signals, so the reading never waits for the interface
// thread. Lives in the worker thread from start() on.
class ReceiveWorker : public QObject {
    Q_OBJECT

public:
    // descriptor: the accepted socket, owned by the worker from now on. idleLimit: a
    // connection that receives nothing for this long ends as if the peer had closed it.
    ReceiveWorker(qintptr descriptor, std::chrono::milliseconds idleLimit);

    // Runs in the worker thread: takes the connection over and starts reading.
    void TcpServer1Accept();
    // The idle timer's handler: ends the connection unless bytes are waiting in the system
    // after all (a thread starved for longer than the limit can see its timer before the
    // bytes that arrived meanwhile).
    void idleLimitReached();

signals:
    // One non-empty line of the message, in arrival order.
    void lineReceived(const QString& line);
    // The message is complete (cut: it passed the byte limit and was cut there); the connection
    // is closed. Emitted once, after every lineReceived.
    void finished(bool cut);

private:
    void readAvailable();
    void peerGone();
    void reportLines();
    void end();

    qintptr descriptor_;
    std::chrono::milliseconds idleLimit_;
    QTcpSocket* socket_ = nullptr;
    QTimer* idle_ = nullptr;
    MessageAssembler assembler_;
    bool ended_ = false;
};

}  // namespace blinkora
