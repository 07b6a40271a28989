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

#include "network/tcp_receiver.h"
#include "tests/network/recording_sink.h"

namespace blinkora {
namespace {

// Limits no test reaches by itself: the tests call the timers' handlers.
const ReceiveLimits kLongLimits{std::chrono::minutes(1), std::chrono::minutes(1),
                                std::chrono::minutes(1), std::chrono::minutes(10)};

// A connected pair of loopback TCP sockets made with plain system calls.
class SocketPair {
public:
    // Binds to loopback port 0, reads the chosen port back with getsockname, connects and accepts;
    // the connection completes in the listen queue, so one thread can do both ends. EXPECT is used
    // because gtest's ASSERT cannot be used in a constructor.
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
    // Only the peer end is closed here; the accepted end is handed to the worker.
    ~SocketPair() { ::close(peer_); }
    SocketPair(const SocketPair&) = delete;
    SocketPair& operator=(const SocketPair&) = delete;

    // The accepted end, for the worker to own.
    int accepted() const { return accepted_; }

    // Sends from the peer and returns once the bytes are readable at the accepted end.
    void send(std::string_view bytes) const {
        ASSERT_EQ(::send(peer_, bytes.data(), bytes.size(), 0), static_cast<ssize_t>(bytes.size()));
        // Waits up to 5000 ms until the accepted end is readable, so the worker's next step finds
        // the bytes in the system.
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
    // With one-minute and ten-minute limits no timer fires during a test; the tests call the
    // handlers themselves.
    ReceiveWorker worker(pair.accepted(), kLongLimits);
    QSignalSpy lines(&worker, &ReceiveWorker::lineReceived);
    QSignalSpy finished(&worker, &ReceiveWorker::finished);
    // Called directly on the test's thread, so the worker reads only when this thread runs its
    // event loop.
    worker.TcpServer1Accept();

    pair.send("first line\r\n");
    // "first line\r\n" is readable but unread when the idle handler runs; the worker must not end
    // the connection.
    worker.idleLimitReached();
    EXPECT_EQ(finished.count(), 0) << "the connection was ended with bytes still to read";

    pair.send("\r\n");
    // Waiting runs the event loop, letting the worker read both the line and the ending empty
    // line.
    ASSERT_TRUE(finished.wait(5000));
    ASSERT_EQ(lines.count(), 1);
    EXPECT_EQ(lines.at(0).at(0).toString(), QStringLiteral("first line"));
    EXPECT_EQ(finished.at(0).at(0).value<ReceiveWorker::Ending>(), ReceiveWorker::Ending::Complete);
}

TEST(ReceiveWorkerTest, SilentPeerIsEndedAtTheIdleLimit) {
    SocketPair pair;
    ReceiveWorker worker(pair.accepted(), kLongLimits);
    QSignalSpy finished(&worker, &ReceiveWorker::finished);
    worker.TcpServer1Accept();

    // Nothing was ever sent, so the idle handler ends the connection at once with Ending::Idle.
    worker.idleLimitReached();
    ASSERT_EQ(finished.count(), 1);
    EXPECT_EQ(finished.at(0).at(0).value<ReceiveWorker::Ending>(), ReceiveWorker::Ending::Idle);
}

TEST(ReceiveWorkerTest, TricklingPeerIsEndedAtItsDeadlineKeepingWhatArrived) {
    SocketPair pair;
    ReceiveLimits limits = kLongLimits;
    // With both at zero the deadline is zero whatever arrived, so the deadline handler ends the
    // connection on its first call.
    limits.deadline = limits.perKibibyte = std::chrono::milliseconds(0);
    ReceiveWorker worker(pair.accepted(), limits);
    QSignalSpy lines(&worker, &ReceiveWorker::lineReceived);
    QSignalSpy finished(&worker, &ReceiveWorker::finished);
    // Sent before serving starts, so the worker finds "kept\r\npart" waiting.
    pair.send("kept\r\npart");
    worker.TcpServer1Accept();

    worker.deadlineReached();
    ASSERT_EQ(finished.count(), 1);
    EXPECT_EQ(finished.at(0).at(0).value<ReceiveWorker::Ending>(), ReceiveWorker::Ending::Deadline);
    ASSERT_EQ(lines.count(), 2);
    // The unterminated "part" is still delivered as a line when the deadline ends the connection.
    EXPECT_EQ(lines.at(1).at(0).toString(), QStringLiteral("part"));
}

TEST(ReceiveLimitsTest, ShippedLimits) {
    const ReceiveLimits shipped;
    EXPECT_EQ(shipped.idle, std::chrono::seconds(30));
    EXPECT_EQ(shipped.deadline, std::chrono::seconds(30));
    EXPECT_EQ(shipped.perKibibyte, std::chrono::seconds(1));
    EXPECT_EQ(shipped.longest, std::chrono::minutes(20));
    RecordingSink sink;
    // A receiver built without limits must use the shipped ones.
    EXPECT_EQ(TcpReceiver(sink).limits(), shipped);
}

TEST(ReceiveLimitsTest, AMessageOfTheByteLimitArrivesAtOneKibibytePerSecond) {
    const ReceiveLimits shipped;
    // In 1 KiB steps up to the byte limit; at 10240 bytes, 1 KiB per second takes 10000 ms, and
    // the deadline must be longer.
    for (std::uint64_t bytes = 0; bytes <= kMessageByteLimit; bytes += 1024) {
        const std::chrono::milliseconds atOneKibibytePerSecond(bytes * 1000 / 1024);
        ASSERT_GT(messageDeadline(shipped, bytes), atOneKibibytePerSecond) << bytes << " bytes";
    }
}

TEST(ReceiveLimitsTest, DeadlineGrowsWithWhatArrivedUpToTheLongest) {
    // Idle 5 s, deadline 10 s, 2 s per whole kibibyte, at most 60 s.
    const ReceiveLimits limits{std::chrono::seconds(5), std::chrono::seconds(10),
                               std::chrono::seconds(2), std::chrono::seconds(60)};
    struct Case {
        const char* name;
        std::uint64_t bytes;
        std::chrono::milliseconds deadline;
    };
    // Traced: 1023 bytes is no whole kibibyte, 10 s; 10 KiB gives 10 + 10 × 2 = 30 s; 25 KiB gives
    // exactly 60 s; 26 KiB gives 62 s, capped at 60; the largest count must also give 60 s.
    const Case cases[] = {
        {"nothing", 0, std::chrono::seconds(10)},
        {"a trickle under a kibibyte", 1023, std::chrono::seconds(10)},
        {"one kibibyte", 1024, std::chrono::seconds(12)},
        {"ten kibibytes", 10 * 1024, std::chrono::seconds(30)},
        {"just at the longest", 25 * 1024, std::chrono::seconds(60)},
        {"beyond the longest", 26 * 1024, std::chrono::seconds(60)},
        {"anything", ~std::uint64_t{0}, std::chrono::seconds(60)},
    };
    // EXPECT rather than ASSERT, so every failing case is reported by name.
    for (const Case& c : cases) {
        EXPECT_EQ(messageDeadline(limits, c.bytes), c.deadline) << c.name;
    }
}

}  // namespace
}  // namespace blinkora
