#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <chrono>
#include <cstdint>

namespace blinkora {

// Sends messages, one connection each, in the background: looking up, connecting and writing
// never block the interface thread. Each send reports once through sendFinished. Interface
// thread only; sends still running when the sender is destroyed are dropped.
class TcpSender : public QObject {
    Q_OBJECT

public:
    explicit TcpSender(QObject* parent = nullptr);

    // Connects to host at port, writes bytes, then shuts its sending side down and waits for
    // the peer to close its end (the peer closes once it has read the whole message).
    // A host beginning with a digit must be a dotted IPv4 address; anything else is looked up
    // and its first IPv4 address used. An empty host fails.
    void send(const QString& host, std::uint16_t port, const QByteArray& bytes);

    // How long a peer may neither take more bytes nor close before a send is given up on as
    // not confirmed (30 s unless set); applies to sends started afterwards.
    void setConfirmLimit(std::chrono::milliseconds limit) { confirmLimit_ = limit; }

signals:
    // ok: every byte was handed over and the peer then closed cleanly, having read them all.
    // A peer that closes with bytes unread (it cut the message) resets the connection: a
    // failure, "... after N of M bytes" (N: bytes handed to the system). A peer that neither
    // takes more bytes nor closes within the confirm limit: not ok, "Message sent ..., not
    // confirmed: ...". status: a sentence for the status line saying so, or why the send failed.
    void sendFinished(bool ok, const QString& status);

private:
    std::chrono::milliseconds confirmLimit_{std::chrono::seconds(30)};
};

}  // namespace blinkora
