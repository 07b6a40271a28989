// The receiver of the whole program under a crowd of hostile peers on loopback: bursts of
// hundreds of connections, random bytes, CR without LF, NUL bytes, resets in mid-message, peers
// sending a byte a second, peers that never read, idle peers and a 50 MiB stream without a line
// end. Afterwards the program must still receive and play a message, with its descriptors back
// where they were and its memory within a bound.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QTcpSocket>
#include <QTest>
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "engine/protocol/message_protocol.h"
#include "network/tcp_receiver.h"
#include "tests/reliability/abuse_peers.h"
#include "tests/reliability/process_figures.h"
#include "tests/reliability/wait_limit.h"
#include "tests/support/eventually.h"
#include "tests/windows/panel/form2_fixture.h"

namespace blinkora {
namespace {

using testing::AbuseCrowd;
using testing::AbuseFigures;
using testing::AbusePlan;

using testing::kWaitMs;
// A dropped handshake is retried by the system for about a minute at most.
constexpr int kQuietMs = 60000;

#if defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define BLINKORA_SANITIZED 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define BLINKORA_SANITIZED 1
#endif

// How far the peak resident memory may rise above what was resident before the crowd came.
// Ten workers may each hold a message of up to the byte limit, as bytes and as the text handed
// to the interface thread, and the text area holds the longest line: some 50-55 MiB are
// measured. Holding the 50 MiB stream whole, even as bytes only, would pass the bound.
// Sanitizers keep freed memory in quarantine and add shadow memory of their own.
#ifdef BLINKORA_SANITIZED
constexpr std::int64_t kPeakGrowthBoundKiB = 1024 * 1024;
#else
constexpr std::int64_t kPeakGrowthBoundKiB = 96 * 1024;
#endif

class NetworkAbuse : public testing::PanelFixture {
protected:
    void SetUp() override {
        form3.TcpServer1->setIdleLimit(plan.idleLimit);
        form3.Edit3->setText(QStringLiteral("0"));
        form3.BitBtn1Click();
        ASSERT_TRUE(form3.receiverOn());
        plan.port = form3.TcpServer1->port();
    }

    // Sends a message as one connection, serving the event loop meanwhile, and waits until the
    // control panel shows it.
    void deliver(const QByteArray& bytes, const std::string& shown) {
        QTcpSocket peer;
        peer.connectToHost(QHostAddress::LocalHost, plan.port);
        peer.write(bytes);
        peer.disconnectFromHost();
        ASSERT_EVENTUALLY(peer.state() == QAbstractSocket::UnconnectedState, kWaitMs);
        ASSERT_EVENTUALLY_EQ(playedText(), shown, kWaitMs);
    }

    // The number of open descriptors once the receiver serves no connection: each worker's
    // socket and thread are gone by then.
    int settledDescriptors() {
        EXPECT_TRUE(QTest::qWaitFor([&] { return form3.TcpServer1->connectionsInService() == 0; },
                                    kWaitMs));
        return testing::openDescriptors();
    }

    int lampOns() const {
        const auto calls = log.calls();
        return static_cast<int>(std::count(calls.begin(), calls.end(), "caps 1"));
    }

    // Lets the crowd loose and serves the event loop until every peer has given up or ended,
    // then until the descriptors have come back down; measures before and after.
    void abuse() {
        descriptorsBefore = settledDescriptors();
        memoryBefore = testing::memoryFigures();
        QElapsedTimer took;
        took.start();
        {
            const AbuseCrowd crowd(plan, figures);
            EXPECT_TRUE(QTest::qWaitFor([&] { return crowd.finished(); }, 60000));
        }
        abuseMs = took.elapsed();
        // Handshakes the system dropped while the listen queue was full may still complete
        // after their peers have given up: the receiver serves those too before it is quiet.
        quiet =
            QTest::qWaitFor([&] { return testing::pendingConnections(plan.port) == 0; }, kQuietMs);
        descriptorsReturned = QTest::qWaitFor(
            [&] { return testing::openDescriptors() <= descriptorsBefore; }, kWaitMs);
        descriptorsAfter = settledDescriptors();
        memoryAfter = testing::memoryFigures();
    }

    std::int64_t peakGrowthKiB() const { return memoryAfter.peakKiB - memoryBefore.residentKiB; }

    void printFigures() const {
        std::printf(
            "abuse figures: %d connections made (%d not accepted), %lld bytes sent (%lld of "
            "them by the endless stream), %lld ms; peak memory %lld KiB (resident %lld KiB "
            "before, %lld KiB after, peak growth %lld KiB, bound %lld KiB); descriptors %d "
            "before, %d after\n",
            figures.connections.load(), figures.failedConnections.load(),
            static_cast<long long>(figures.bytesSent),
            static_cast<long long>(figures.endlessBytesSent), static_cast<long long>(abuseMs),
            static_cast<long long>(memoryAfter.peakKiB),
            static_cast<long long>(memoryBefore.residentKiB),
            static_cast<long long>(memoryAfter.residentKiB),
            static_cast<long long>(peakGrowthKiB()), static_cast<long long>(kPeakGrowthBoundKiB),
            descriptorsBefore, descriptorsAfter);
    }

    AbusePlan plan;
    AbuseFigures figures;
    qint64 abuseMs = 0;
    int descriptorsBefore = 0;
    int descriptorsAfter = 0;
    bool quiet = false;
    bool descriptorsReturned = false;
    testing::MemoryFigures memoryBefore;
    testing::MemoryFigures memoryAfter;
};

TEST_F(NetworkAbuse, TheReceiverLivesOnAndStillDeliversAndPlays) {
    deliver("warm up\r\n\r\n", "warm up");
    abuse();
    deliver("cq de abuse\r\n\r\n", "cq de abuse");
    log.clear();
    clock.advance(1000);  // the auto-start one second after the message
    EXPECT_TRUE(clock.runUntilIdle(60000));
    printFigures();

    const int expected = plan.bursts * plan.connectionsPerBurst + plan.randomPeers +
                         plan.resetPeers + plan.slowPeers + plan.unreadingPeers + plan.idlePeers +
                         1;
    EXPECT_EQ(figures.connections, expected);
    EXPECT_EQ(figures.failedConnections, 0);
    EXPECT_EQ(figures.idleClosedByReceiver, plan.idlePeers);
    EXPECT_EQ(figures.slowMessagesDelivered, plan.slowPeers);
    EXPECT_GE(figures.endlessBytesSent, static_cast<std::int64_t>(kMessageByteLimit));
    EXPECT_LT(figures.endlessBytesSent, plan.endlessBytes) << "the endless stream was not cut";
    EXPECT_TRUE(form3.StatusLabel->text().contains(QStringLiteral("cut")))
        << form3.StatusLabel->text().toStdString()
        << "; the endless stream's last send: " << std::strerror(figures.endlessEndError);

    EXPECT_TRUE(quiet) << testing::pendingConnections(plan.port) << " connections left";
    EXPECT_TRUE(descriptorsReturned);
    EXPECT_EQ(descriptorsAfter, descriptorsBefore);
    EXPECT_LT(peakGrowthKiB(), kPeakGrowthBoundKiB);

    // "cq de abuse" played whole: c q d e a b u s e have 25 marks.
    EXPECT_EQ(lampOns(), 25);
    EXPECT_EQ(session.state().charPos, 12);
    EXPECT_TRUE(errorBoxes.empty());
    EXPECT_TRUE(form3.receiverOn());
}

}  // namespace
}  // namespace blinkora
