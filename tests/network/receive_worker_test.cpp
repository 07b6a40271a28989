// One connection's worker, driven on the test's thread so that the order of its events is ours.
#include "network/receive_worker.h"

#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QSignalSpy>
#include <QTest>
#include <chrono>
#include <string_view>

namespace blinkora {
namespace {

// A connected pair of loopback TCP sockets made with plain system calls.
class SocketPair {
public:
    SocketPair() {
        const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        EXPECT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&address), length), 0);
        EXPECT_EQ(::listen(listener, 1), 0);
        EXPECT_EQ(::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length), 0);
        peer_ = ::socket(AF_INET, SOCK_STREAM, 0);
        EXPECT_EQ(::connect(peer_, reinterpret_cast<sockaddr*>(&address), length), 0);
        accepted_ = ::accept(listener, nullptr, nullptr);
        ::close(listener);
    }
    ~SocketPair() { ::close(peer_); }
    SocketPair(const SocketPair&) = delete;
    SocketPair& operator=(const SocketPair&) = delete;

    // The accepted end, for the worker to own.
    int accepted() const { return accepted_; }

    // Sends from the peer and returns once the bytes are readable at the accepted end.
    void send(std::string_view bytes) const {
        ASSERT_EQ(::send(peer_, bytes.data(), bytes.size(), 0), static_cast<ssize_t>(bytes.size()));
        pollfd readable{accepted_, POLLIN, 0};
        ASSERT_EQ(::poll(&readable, 1, 5000), 1);
    }

private:
    int peer_ = -1;
    int accepted_ = -1;
};

// The worker's thread was held up for longer than the idle limit while the peer sent: the
// idle timer is served before the socket has seen the bytes. The connection must go on.
TEST(ReceiveWorkerTest, BytesWaitingInTheSystemKeepTheConnectionPastTheIdleLimit) {
    SocketPair pair;
    ReceiveWorker worker(pair.accepted(), std::chrono::milliseconds(60000));
    QSignalSpy lines(&worker, &ReceiveWorker::lineReceived);
    QSignalSpy finished(&worker, &ReceiveWorker::finished);
    worker.TcpServer1Accept();

    pair.send("first line\r\n");
    worker.idleLimitReached();
    EXPECT_EQ(finished.count(), 0) << "the connection was ended with bytes still to read";

    pair.send("\r\n");
    ASSERT_TRUE(finished.wait(5000));
    ASSERT_EQ(lines.count(), 1);
    EXPECT_EQ(lines.at(0).at(0).toString(), QStringLiteral("first line"));
    EXPECT_FALSE(finished.at(0).at(0).toBool());
}

TEST(ReceiveWorkerTest, SilentPeerIsEndedAtTheIdleLimit) {
    SocketPair pair;
    ReceiveWorker worker(pair.accepted(), std::chrono::milliseconds(60000));
    QSignalSpy finished(&worker, &ReceiveWorker::finished);
    worker.TcpServer1Accept();

    worker.idleLimitReached();
    EXPECT_EQ(finished.count(), 1);
}

}  // namespace
}  // namespace blinkora
