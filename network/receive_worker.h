#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <chrono>
#include <cstdint>

#include "engine/protocol/message_protocol.h"
#include "network/receive_limits.h"

class QTcpSocket;
class QTimer;

namespace blinkora {

// Serves one accepted connection on a thread of its own: reads its message and reports each
// line, then the end, through queued signals, so the reading never waits for the interface
// thread. Lives in the worker thread from start() on.
class ReceiveWorker : public QObject {
    Q_OBJECT

public:
    // How the message ended. In every case the lines that arrived were reported.
    enum class Ending {
        Complete,  // an ending empty line, or the peer closed the connection
        Cut,       // it passed the byte limit and was cut there
        Idle,      // the peer sent nothing for the idle limit
        Deadline,  // the message was not whole by its deadline
    };
    Q_ENUM(Ending)

    // descriptor: the accepted socket, owned by the worker from now on.
    ReceiveWorker(qintptr descriptor, const ReceiveLimits& limits);

    // Runs in the worker thread: takes the connection over and starts reading.
    void TcpServer1Accept();
    // The idle timer's handler: ends the connection unless bytes are waiting in the system
    // after all (a thread starved for longer than the limit can see its timer before the
    // bytes that arrived meanwhile).
    void idleLimitReached();
    // The deadline timer's handler: ends the connection, keeping what arrived.
    void deadlineReached();

signals:
    // One non-empty line of the message, in arrival order.
    void lineReceived(const QString& line);
    // The message has ended; the connection is closed. Emitted once, after every
    // lineReceived.
    void finished(blinkora::ReceiveWorker::Ending ending);

private:
    void readAvailable();
    void peerGone();
    void takeWaitingBytes();
    void endEarly(Ending ending);
    void reportLines();
    std::chrono::milliseconds timeLeft() const;
    void moveDeadline();
    void end(Ending ending);

    qintptr descriptor_;
    ReceiveLimits limits_;
    QTcpSocket* socket_ = nullptr;
    QTimer* idle_ = nullptr;
    QTimer* deadline_ = nullptr;
    QElapsedTimer served_;
    std::uint64_t bytesReceived_ = 0;
    MessageAssembler assembler_;
    bool ended_ = false;
};

}  // namespace blinkora
