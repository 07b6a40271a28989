// Two network windows in one process, talking over loopback.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <functional>

#include "network/tcp_receiver.h"
#include "tests/network/network_test_support.h"
#include "tests/network/recording_sink.h"
#include "tests/support/eventually.h"
#include "windows/network_qso/Unit3.h"

namespace blinkora {
namespace {

using testing::ByteCollector;
using testing::RecordingSink;

// Upper bound, in milliseconds, for every wait in this file; QTest::qWaitFor returns as soon as
// its condition holds, so the bound only matters when something hangs.
constexpr int kWaitMs = 10000;

// Two TForm3 windows, each with its own RecordingSink: the receiver is switched on at a free port
// and the sender is aimed at it before each test body runs.
class Exchange : public ::testing::Test {
protected:
    void SetUp() override {
        // Port 0 asks the system for any free port; the tests read the chosen one back through
        // TcpServer1->port().
        receiver.Edit3->setText(QStringLiteral("0"));
        receiver.BitBtn1Click();
        // A fatal failure in SetUp makes gtest skip the test body, so no test runs against a
        // receiver that is not listening.
        ASSERT_TRUE(receiver.receiverOn());
        sender.Edit4->setText(QStringLiteral("127.0.0.1"));
        sendTo(receiver.TcpServer1->port());
    }

    // Only fills the port field; the sender reads it when Send is pressed, so tests can call this
    // again to aim at another peer.
    void sendTo(std::uint16_t port) { sender.Edit5->setText(QString::number(port)); }

    // Presses Send and waits until the status line tells the outcome.
    QString send() {
        sender.BitBtn2Click();
        // Any status not starting with "Sending" ends the wait, success and "Cannot send to"
        // alike.
        const bool done = QTest::qWaitFor(
            [&] { return !sender.StatusLabel->text().startsWith(QStringLiteral("Sending")); },
            kWaitMs);
        // EXPECT rather than ASSERT so the caller still gets the status text to check.
        EXPECT_TRUE(done) << "the send never finished";
        return sender.StatusLabel->text();
    }

    // The sinks are declared before the windows, so they are built before the windows are given
    // them and destroyed after.
    RecordingSink senderSink;
    RecordingSink receiverSink;
    TForm3 sender{senderSink, nullptr};
    TForm3 receiver{receiverSink, nullptr};
};

struct MemoCase {
    const char* name;
    // Lets gtest print a failing row by its name instead of its bytes.
    friend void PrintTo(const MemoCase& row, std::ostream* out) { *out << row.name; }
    // Edits the sender's Memo1 as the new window holds it; the expected bytes of the rows show it
    // already holds one empty line with the cursor before it.
    std::function<void(QPlainTextEdit*)> type;
    QByteArray bytes;  // what goes over the wire
    QString shown;     // the receiver's text area afterwards
};

class ExchangeMemo : public Exchange, public ::testing::WithParamInterface<MemoCase> {};

TEST_P(ExchangeMemo, SendsTheBytesAndTheReceiverShowsTheText) {
    const MemoCase& c = GetParam();
    // Each row trace runs typing, then two sends of the same text: first to a ByteCollector for
    // the raw bytes, then to the receiver for what it shows.
    c.type(sender.Memo1);
    // Kept to prove that neither send changes what the sender's text area holds.
    const QString typed = sender.Memo1->toPlainText();

    ByteCollector wire;
    sendTo(wire.port());
    EXPECT_TRUE(send().startsWith(QStringLiteral("Message sent")));
    // The collector adds the last bytes when the connection closes, so comparing before the close
    // could miss a tail.
    ASSERT_EVENTUALLY_EQ(wire.closed, 1, kWaitMs);
    EXPECT_EQ(wire.bytes, c.bytes);

    // Preloaded so that the text checked below proves the receiver replaced it rather than having
    // started empty.
    receiverSink.text = QStringLiteral("old text");
    sendTo(receiver.TcpServer1->port());
    EXPECT_TRUE(send().startsWith(QStringLiteral("Message sent")));
    ASSERT_EVENTUALLY_EQ(receiverSink.finishedCount(), 1, kWaitMs);
    EXPECT_EQ(receiverSink.text, c.shown);
    EXPECT_EQ(receiverSink.calls.first(), QStringLiteral("clear"));
    // The sender's text area keeps its text.
    EXPECT_EQ(sender.Memo1->toPlainText(), typed);
}

// 600 characters, above the 511 of the row name; the receiver shows the line whole.
const QString k600 = QString(600, QLatin1Char('x'));

INSTANTIATE_TEST_SUITE_P(
    Memos, ExchangeMemo,
    ::testing::Values(MemoCase{"TwoLinesOnTheFirstLine",
                               [](QPlainTextEdit* memo) {
                                   // Typed before the stored empty line, so the lines are "ab",
                                   // "cd" and that empty line, which ends the message.
                                   QTest::keyClicks(memo, QStringLiteral("ab"));
                                   QTest::keyClick(memo, Qt::Key_Return);
                                   QTest::keyClicks(memo, QStringLiteral("cd"));
                               },
                               QByteArray("ab\r\ncd\r\n\r\n"), QStringLiteral("ab\r\ncd")},
                      MemoCase{"Untouched", [](QPlainTextEdit*) {}, QByteArray("\r\n\r\n"),
                               QString()},
                      MemoCase{"TextBelowTheStoredEmptyLine",
                               [](QPlainTextEdit* memo) {
                                   // Moving to the end puts "below" after the stored empty line;
                                   // the receiver stops at that first empty line and shows
                                   // nothing.
                                   memo->moveCursor(QTextCursor::End);
                                   QTest::keyClicks(memo, QStringLiteral("below"));
                               },
                               QByteArray("\r\nbelow\r\n"), QString()},
                      MemoCase{"LineLongerThan511Bytes",
                               [](QPlainTextEdit* memo) { memo->insertPlainText(k600); },
                               k600.toLatin1() + "\r\n\r\n", k600},
                      MemoCase{"Windows1252Characters",
                               [](QPlainTextEdit* memo) {
                                   // Go over the wire as the single bytes 0xE9 and 0x80 and come
                                   // back as the same two characters.
                                   memo->insertPlainText(QStringLiteral(u"\u00e9\u20ac"));
                               },
                               QByteArray("\xE9\x80\r\n\r\n"), QStringLiteral(u"\u00e9\u20ac")}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(Exchange, HostNamesAreLookedUp) {
    sender.Memo1->setPlainText(QStringLiteral("cq de test\n"));
    sender.Edit4->setText(QStringLiteral("localhost"));
    const QString status = send();
    // 14 bytes: "cq de test" is 10, its CR LF 2, and the ending empty line's CR LF 2.
    EXPECT_EQ(status, QStringLiteral("Message sent to localhost port %1 (14 bytes)")
                          .arg(receiver.TcpServer1->port()));
    ASSERT_EVENTUALLY_EQ(receiverSink.finishedCount(), 1, kWaitMs);
    EXPECT_EQ(receiverSink.text, QStringLiteral("cq de test"));
}

// A peer that connects and closes without sending still clears the receiver's text and finishes
// its message.
TEST_F(Exchange, ConnectionClosedWithoutDataClearsTheText) {
    receiverSink.text = QStringLiteral("old text");
    // A plain socket, not a window, so not even an ending empty line is sent.
    QTcpSocket peer;
    peer.connectToHost(QHostAddress::LocalHost, receiver.TcpServer1->port());
    ASSERT_TRUE(peer.waitForConnected(kWaitMs));
    peer.disconnectFromHost();
    ASSERT_EVENTUALLY_EQ(receiverSink.finishedCount(), 1, kWaitMs);
    EXPECT_EQ(receiverSink.calls, QStringList({"clear", "-final"}));
    EXPECT_EQ(receiverSink.text, QString());
}

struct FailureCase {
    const char* name;
    friend void PrintTo(const FailureCase& row, std::ostream* out) { *out << row.name; }
    const char* host;
    // Given the receiver's real port, so a row can aim at the receiver or at a port chosen
    // otherwise.
    std::function<std::uint16_t(std::uint16_t receiverPort)> port;
    const char* why;  // the status line's reason; empty: any reason
};

class SendFailure : public Exchange, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(SendFailure, SaysWhyAndDeliversNothing) {
    const FailureCase& c = GetParam();
    sender.Edit4->setText(QString::fromLatin1(c.host));
    const std::uint16_t port = c.port(receiver.TcpServer1->port());
    sendTo(port);
    const QString status = send();
    // The status shows an empty host as a pair of quotes.
    const QString shownHost = c.host[0] == '\0' ? QStringLiteral("\"\"") : QString(c.host);
    EXPECT_TRUE(
        status.startsWith(QStringLiteral("Cannot send to %1 port %2: ").arg(shownHost).arg(port)))
        << status.toStdString();
    // An empty reason checks only the prefix; the PortZero row relies on this.
    if (c.why[0] != '\0') {
        EXPECT_TRUE(status.endsWith(QString::fromLatin1(c.why))) << status.toStdString();
    }
    // Nothing reached the receiver's sink, not even a clear.
    EXPECT_TRUE(receiverSink.calls.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Causes, SendFailure,
    ::testing::Values(
        FailureCase{"EmptyRemoteAddress", "", [](std::uint16_t p) { return p; },
                    "no remote address"},
        FailureCase{"InvalidDottedAddress", "127.0.0.300", [](std::uint16_t p) { return p; },
                    "not a valid IPv4 address"},
        FailureCase{"NobodyListens", "127.0.0.1",
                    [](std::uint16_t) { return testing::unusedPort(); }, "connection refused"},
        FailureCase{"PortZero", "127.0.0.1", [](std::uint16_t) { return std::uint16_t{0}; }, ""}),
    [](const auto& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace blinkora
