// The receiver against peers that send too much, nothing at all, or at the same time.
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <memory>
#include <vector>

#include "engine/protocol/message_protocol.h"
#include "network/tcp_receiver.h"
#include "network/tcp_sender.h"
#include "tests/network/recording_sink.h"
#include "tests/support/eventually.h"
#include "windows/network_qso/Unit3.h"

namespace blinkora {
namespace {

using testing::RecordingSink;

constexpr int kLongWaitMs = 30000;

class ReceiverLimits : public ::testing::Test {
protected:
    void switchOn() {
        form.Edit3->setText(QStringLiteral("0"));
        form.BitBtn1Click();
        ASSERT_TRUE(form.receiverOn());
    }

    // Connects while the event loop runs: the receiver accepts on the interface thread, and
    // a blocking wait here would leave its listen queue full.
    std::unique_ptr<QTcpSocket> connectPeer() {
        auto peer = std::make_unique<QTcpSocket>();
        peer->connectToHost(QHostAddress::LocalHost, form.TcpServer1->port());
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return peer->state() == QAbstractSocket::ConnectedState; }, kLongWaitMs));
        return peer;
    }

    void sendRaw(const QByteArray& bytes) {
        auto peer = connectPeer();
        peer->write(bytes);
        peer->disconnectFromHost();
        ASSERT_EVENTUALLY(peer->state() == QAbstractSocket::UnconnectedState, kLongWaitMs);
    }

    RecordingSink sink;
    TForm3 form{sink, nullptr};
};

TEST_F(ReceiverLimits, EndlessLineIsCutAndTheReceiverGoesOn) {
    switchOn();
    const QByteArray endless(2 << 20, 'x');
    {
        auto peer = connectPeer();
        peer->write(endless);
        ASSERT_EVENTUALLY_EQ(sink.finishedCount(), 1, kLongWaitMs);
    }
    EXPECT_EQ(sink.text, QString(static_cast<qsizetype>(kMessageByteLimit), QLatin1Char('x')));
    EXPECT_TRUE(form.StatusLabel->text().contains(QStringLiteral("cut")))
        << form.StatusLabel->text().toStdString();

    sendRaw(QByteArray("after\r\n\r\n"));
    ASSERT_EVENTUALLY_EQ(sink.finishedCount(), 2, kLongWaitMs);
    EXPECT_EQ(sink.text, QStringLiteral("after"));
}

TEST_F(ReceiverLimits, IdlePeersDoNotLockTheReceiverOut) {
    constexpr std::chrono::milliseconds kIdle{1500};
    form.TcpServer1->setIdleLimit(kIdle);
    switchOn();
    std::vector<std::unique_ptr<QTcpSocket>> idlePeers;
    for (int i = 0; i < TcpReceiver::kMaxWorkers; ++i) {
        idlePeers.push_back(connectPeer());
    }
    auto late = connectPeer();
    late->write("late\r\n\r\n");

    // The idle peers never send nor close: only their idle limit lets the late one in.
    ASSERT_EVENTUALLY_EQ(sink.finishedCount(), TcpReceiver::kMaxWorkers + 1, kLongWaitMs);
    EXPECT_EQ(sink.text, QStringLiteral("late"));
    EXPECT_EQ(sink.calls.mid(sink.calls.size() - 3), QStringList({"clear", "+late", "-final"}));
    EXPECT_TRUE(form.StatusLabel->text().contains(QStringLiteral("silent sender")))
        << form.StatusLabel->text().toStdString();
}

// Peers that each send a byte now and then, never reaching the idle limit, would hold every
// worker for as long as they like; their deadline frees the workers while they still send.
TEST_F(ReceiverLimits, TricklingPeersDoNotKeepAMessageOutPastTheirDeadline) {
    ReceiveLimits limits;
    limits.idle = std::chrono::minutes(10);
    limits.deadline = std::chrono::milliseconds(1500);
    form.TcpServer1->setLimits(limits);
    switchOn();
    std::vector<std::unique_ptr<QTcpSocket>> trickling;
    for (int i = 0; i < TcpReceiver::kMaxWorkers; ++i) {
        trickling.push_back(connectPeer());
    }
    QTimer trickle;
    QObject::connect(&trickle, &QTimer::timeout, [&] {
        for (const auto& peer : trickling) {
            peer->write("x");
        }
    });
    trickle.start(200);
    auto late = connectPeer();
    late->write("late\r\n\r\n");

    ASSERT_EVENTUALLY_EQ(sink.finishedCount(), TcpReceiver::kMaxWorkers + 1, kLongWaitMs);
    EXPECT_EQ(sink.text, QStringLiteral("late"));
    for (const auto& peer : trickling) {
        ASSERT_EVENTUALLY_EQ(peer->state(), QAbstractSocket::UnconnectedState, kLongWaitMs);
    }
    EXPECT_TRUE(std::any_of(sink.calls.begin(), sink.calls.end(),
                            [](const QString& call) { return call.startsWith("+x"); }))
        << "what a trickling peer sent was not kept: " << sink.calls.join(' ').toStdString();
    EXPECT_TRUE(form.StatusLabel->text().contains(QStringLiteral("time limit")))
        << form.StatusLabel->text().toStdString();
}

// While it lives, no descriptor can be opened: the limit is lowered to the lowest free one.
class NoFreeDescriptor {
public:
    NoFreeDescriptor() {
        ::getrlimit(RLIMIT_NOFILE, &saved_);
        const int lowestFree = ::dup(0);
        ::close(lowestFree);
        rlimit lowered = saved_;
        lowered.rlim_cur = static_cast<rlim_t>(lowestFree);
        ::setrlimit(RLIMIT_NOFILE, &lowered);
    }
    ~NoFreeDescriptor() { ::setrlimit(RLIMIT_NOFILE, &saved_); }
    NoFreeDescriptor(const NoFreeDescriptor&) = delete;
    NoFreeDescriptor& operator=(const NoFreeDescriptor&) = delete;

private:
    rlimit saved_{};
};

TEST_F(ReceiverLimits, AcceptErrorIsReportedAndAcceptingResumes) {
    switchOn();
    QSignalSpy failed(form.TcpServer1, &TcpReceiver::acceptFailed);
    const int peer = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(form.TcpServer1->port());
    {
        const NoFreeDescriptor exhausted;
        // The system completes the connection in the listen queue; only accepting it fails.
        ASSERT_EQ(::connect(peer, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        ASSERT_EQ(::send(peer, "hello\r\n\r\n", 9, 0), 9);
        ASSERT_EVENTUALLY(failed.count() > 0, kLongWaitMs);
    }
    EXPECT_TRUE(form.StatusLabel->text().startsWith(QStringLiteral("Accepting failed: ")))
        << form.StatusLabel->text().toStdString();
    EXPECT_TRUE(form.receiverOn());

    ASSERT_EVENTUALLY_EQ(sink.finishedCount(), 1, kLongWaitMs);
    EXPECT_EQ(sink.text, QStringLiteral("hello"));
    ::close(peer);
}

TEST_F(ReceiverLimits, ConcurrentMessagesStayWhole) {
    switchOn();
    auto first = connectPeer();
    ASSERT_EVENTUALLY_EQ(sink.calls.size(), 1, kLongWaitMs);  // its clear: it is served
    auto second = connectPeer();

    first->write("a1\r\n");
    ASSERT_EVENTUALLY(sink.calls.contains(QStringLiteral("+a1")), kLongWaitMs);
    // The second message arrives whole while the first is still open; the receiver closes
    // the second connection once it has read the ending empty line.
    second->write("b1\r\nb2\r\n\r\n");
    ASSERT_EVENTUALLY(second->state() == QAbstractSocket::UnconnectedState, kLongWaitMs);
    first->write("a2\r\n\r\n");

    ASSERT_EVENTUALLY_EQ(sink.finishedCount(), 2, kLongWaitMs);
    EXPECT_EQ(sink.calls,
              QStringList({"clear", "+a1", "+a2", "-final", "clear", "+b1", "+b2", "-final"}));
    EXPECT_EQ(sink.text, QStringLiteral("b1\r\nb2"));
}

TEST_F(ReceiverLimits, SwitchingOffStillDeliversTheMessageBeingReceived) {
    switchOn();
    const std::uint16_t port = form.TcpServer1->port();
    auto peer = connectPeer();
    peer->write("a\r\n");
    ASSERT_EVENTUALLY(sink.calls.contains(QStringLiteral("+a")), kLongWaitMs);
    form.BitBtn1Click();
    ASSERT_FALSE(form.TcpServer1->isListening());

    QTcpSocket refused;
    refused.connectToHost(QHostAddress::LocalHost, port);
    ASSERT_EVENTUALLY_EQ(refused.error(), QAbstractSocket::ConnectionRefusedError, kLongWaitMs);

    peer->write("b\r\n\r\n");
    ASSERT_EVENTUALLY_EQ(sink.finishedCount(), 1, kLongWaitMs);
    EXPECT_EQ(sink.text, QStringLiteral("a\r\nb"));
}

TEST(ReceiverShutdown, ClosingTheWindowEndsOpenConnectionsAtOnce) {
    RecordingSink sink;
    auto form = std::make_unique<TForm3>(sink, nullptr);
    form->Edit3->setText(QStringLiteral("0"));
    form->BitBtn1Click();
    QTcpSocket peer;
    peer.connectToHost(QHostAddress::LocalHost, form->TcpServer1->port());
    ASSERT_EVENTUALLY_EQ(sink.calls.size(), 1, kLongWaitMs);  // served, idle

    form.reset();  // must not wait for the idle limit
    ASSERT_EVENTUALLY_EQ(peer.state(), QAbstractSocket::UnconnectedState, kLongWaitMs);
}

// Left out of the ThreadSanitizer stage (CMakePresets.json, test preset tsan): it only adds
// volume, which takes a minute there.
TEST_F(ReceiverLimits, TenMebibytesToItselfEndCleanlyWhileTheWindowRuns) {
    switchOn();
    const QString line = QString(1000, QLatin1Char('m')) + QLatin1Char('\n');
    form.Memo1->setPlainText(line.repeated(10 * 1024 * 1024 / line.size()));
    form.Edit4->setText(QStringLiteral("127.0.0.1"));
    form.Edit5->setText(QString::number(form.TcpServer1->port()));
    QSignalSpy cut(form.TcpServer1, &TcpReceiver::messageCut);
    QSignalSpy sent(form.TcpClient1, &TcpSender::sendFinished);
    // Counted only until the sender reports: a window blocked for the whole send would serve
    // at most one overdue heartbeat before the report, and the waiting below none at all.
    int heartbeatsWhileSending = 0;
    QTimer heartbeat;
    QObject::connect(&heartbeat, &QTimer::timeout, [&] {
        if (sent.count() == 0) {
            ++heartbeatsWhileSending;
        }
    });
    heartbeat.start(5);

    form.BitBtn2Click();
    // The click returns before anything went over the connection.
    EXPECT_TRUE(sink.calls.isEmpty());
    EXPECT_EQ(sent.count(), 0);

    ASSERT_EVENTUALLY(cut.count() == 1 && sent.count() == 1, kLongWaitMs);
    EXPECT_GE(heartbeatsWhileSending, 2);
    EXPECT_FALSE(sent.first().at(0).toBool());
    EXPECT_TRUE(sent.first().at(1).toString().contains(QStringLiteral(" after ")))
        << sent.first().at(1).toString().toStdString();
    EXPECT_EQ(sink.finishedCount(), 1);
    const QByteArray wire =
        QByteArray::fromStdString(encodeMessage(form.Memo1->toPlainText().toStdU16String()));
    EXPECT_EQ(sink.text.toLatin1(), wire.left(static_cast<qsizetype>(kMessageByteLimit)));

    form.Memo1->setPlainText(QStringLiteral("still here\n"));
    form.BitBtn2Click();
    ASSERT_EVENTUALLY_EQ(sink.finishedCount(), 2, kLongWaitMs);
    EXPECT_EQ(sink.text, QStringLiteral("still here"));
}

}  // namespace
}  // namespace blinkora
