// The window's sender against a peer that accepts the connection and never reads.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <atomic>
#include <chrono>
#include <thread>

#include "network/tcp_receiver.h"
#include "network/tcp_sender.h"
#include "tests/reliability/wait_limit.h"
#include "tests/support/eventually.h"
#include "tests/support/loopback_listener.h"
#include "tests/windows/panel/form2_fixture.h"

namespace blinkora {
namespace {

using namespace std::chrono_literals;

using testing::kWaitMs;

// Listens on 127.0.0.1, takes one connection and reads nothing from it until let go; then
// resets it, dropping whatever the sender managed to put in the system's buffers.
class StalledPeer {
public:
    StalledPeer() {
        thread_ = std::thread([this] { serve(); });
    }
    ~StalledPeer() {
        letGo();
        thread_.join();
    }
    StalledPeer(const StalledPeer&) = delete;
    StalledPeer& operator=(const StalledPeer&) = delete;

    std::uint16_t port() const { return listener_.port; }
    void letGo() { letGo_ = true; }

private:
    void serve() {
        const auto deadline = std::chrono::steady_clock::now() + 30s;
        pollfd waiting{listener_.fd, POLLIN, 0};
        while (!letGo_ && std::chrono::steady_clock::now() < deadline &&
               ::poll(&waiting, 1, 20) == 0) {
        }
        const int connection = letGo_ ? -1 : ::accept(listener_.fd, nullptr, nullptr);
        while (!letGo_ && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(5ms);
        }
        if (connection >= 0) {
            const linger abort{1, 0};
            ::setsockopt(connection, SOL_SOCKET, SO_LINGER, &abort, sizeof abort);
            ::close(connection);
        }
    }

    testing::LoopbackListener listener_;
    std::atomic<bool> letGo_{false};
    std::thread thread_;
};

using StalledSend = testing::PanelFixture;

TEST_F(StalledSend, ToAPeerThatNeverReadsItBlocksNothingAndFailsWhenThePeerGoes) {
    form3.Edit3->setText(QStringLiteral("0"));
    form3.BitBtn1Click();
    ASSERT_TRUE(form3.receiverOn());
    StalledPeer peer;
    ASSERT_NE(peer.port(), 0);
    QSignalSpy finished(form3.TcpClient1, &TcpSender::sendFinished);
    int heartbeats = 0;
    QTimer heartbeat;
    QObject::connect(&heartbeat, &QTimer::timeout, [&] { ++heartbeats; });
    heartbeat.start(5);

    // More than the system's buffers between the two ends hold (some 10 MiB at most on
    // loopback): the send cannot complete.
    const QString line = QString(1023, QLatin1Char('n')) + QLatin1Char('\n');
    form3.Memo1->setPlainText(line.repeated(16 * 1024));
    form3.Edit4->setText(QStringLiteral("127.0.0.1"));
    form3.Edit5->setText(QString::number(peer.port()));
    form3.BitBtn2Click();

    // Meanwhile the window serves, and another message goes out and arrives.
    form3.Memo1->setPlainText(QStringLiteral("meanwhile\n"));
    form3.Edit5->setText(QString::number(form3.TcpServer1->port()));
    form3.BitBtn2Click();
    ASSERT_EVENTUALLY_EQ(playedText(), std::string("meanwhile"), kWaitMs);
    ASSERT_EVENTUALLY_EQ(finished.count(), 1, kWaitMs);
    EXPECT_TRUE(finished.at(0).at(0).toBool()) << finished.at(0).at(1).toString().toStdString();
    EXPECT_GT(heartbeats, 0);

    peer.letGo();
    ASSERT_EVENTUALLY_EQ(finished.count(), 2, kWaitMs);
    EXPECT_FALSE(finished.at(1).at(0).toBool());
    EXPECT_TRUE(finished.at(1).at(1).toString().startsWith(
        QStringLiteral("Cannot send to 127.0.0.1 port %1: ").arg(peer.port())))
        << finished.at(1).at(1).toString().toStdString();
    EXPECT_TRUE(errorBoxes.empty());
}

}  // namespace
}  // namespace blinkora
