// The sender against a peer that takes part of a message and closes: the whole message fits
// into the system's buffers, so having handed every byte over proves nothing; only how the
// peer closes tells a message read from one cut.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QSignalSpy>
#include <QTest>
#include <atomic>
#include <chrono>
#include <thread>

#include "network/tcp_sender.h"
#include "tests/support/eventually.h"
#include "tests/support/loopback_listener.h"

namespace blinkora {
namespace {

constexpr int kPeerWaitMs = 30000;
constexpr int kCutMessageBytes = 16 * 1024;

// Takes one connection on 127.0.0.1, waits until the whole message is in its receive queue,
// reads the first `reads` bytes of it and closes, or keeps the connection open for as long as
// it lives.
class PartReader {
public:
    PartReader(int reads, bool closes) : reads_(reads), closes_(closes) {
        thread_ = std::thread([this] { serve(); });
    }
    ~PartReader() {
        done_ = true;
        ::shutdown(listener_.fd, SHUT_RDWR);
        thread_.join();
    }
    PartReader(const PartReader&) = delete;
    PartReader& operator=(const PartReader&) = delete;

    std::uint16_t port() const { return listener_.port; }

private:
    void serve() const {
        const int connection = ::accept(listener_.fd, nullptr, nullptr);
        if (connection < 0) {
            return;
        }
        int queued = 0;
        pollfd readable{connection, POLLIN, 0};
        while (queued<kCutMessageBytes&& ::poll(&readable, 1, kPeerWaitMs)> 0 &&
               ::ioctl(connection, FIONREAD, &queued) == 0) {
        }
        std::vector<char> bytes(static_cast<std::size_t>(reads_));
        for (int got = 0; got < reads_;) {
            const ssize_t n = ::recv(connection, bytes.data() + got, bytes.size() - got, 0);
            if (n <= 0) {
                break;
            }
            got += static_cast<int>(n);
        }
        while (!closes_ && !done_) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        ::close(connection);
    }

    testing::LoopbackListener listener_;
    int reads_;
    bool closes_;
    std::atomic<bool> done_{false};
    std::thread thread_;
};

struct PeerCase {
    const char* name;
    int reads;
    bool closes;
    bool ok;
    const char* status;
};

class SenderConfirm : public ::testing::TestWithParam<PeerCase> {};

TEST_P(SenderConfirm, ReportsSuccessOnlyWhenThePeerReadTheWholeMessage) {
    const PartReader peer(GetParam().reads, GetParam().closes);
    ASSERT_NE(peer.port(), 0);
    TcpSender sender;
    if (!GetParam().closes) {
        // A peer that closes is given the whole default limit, however slow the machine.
        sender.setConfirmLimit(std::chrono::milliseconds(200));
    }
    QSignalSpy finished(&sender, &TcpSender::sendFinished);
    sender.send(QStringLiteral("127.0.0.1"), peer.port(), QByteArray(kCutMessageBytes, 'x'));

    ASSERT_EVENTUALLY_EQ(finished.count(), 1, kPeerWaitMs);
    EXPECT_EQ(finished.at(0).at(0).toBool(), GetParam().ok);
    EXPECT_EQ(finished.at(0).at(1).toString(),
              QString::fromLatin1(GetParam().status).arg(peer.port()));
}

INSTANTIATE_TEST_SUITE_P(
    Peers, SenderConfirm,
    ::testing::Values(
        PeerCase{"ReadsAll", kCutMessageBytes, true, true,
                 "Message sent to 127.0.0.1 port %1 (16384 bytes)"},
        PeerCase{"CutsTheMessage", 16, true, false,
                 "Cannot send to 127.0.0.1 port %1: the remote host closed the connection after "
                 "16384 of 16384 bytes"},
        PeerCase{"NeverCloses", kCutMessageBytes, false, false,
                 "Message sent to 127.0.0.1 port %1 (16384 bytes), not confirmed: the receiver "
                 "did not close the connection"}),
    [](const ::testing::TestParamInfo<PeerCase>& peerCase) {
        return std::string(peerCase.param.name);
    });

}  // namespace
}  // namespace blinkora
