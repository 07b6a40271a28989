// The exchange against netcat, a TCP peer written by nobody here.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>

#include "network/tcp_receiver.h"
#include "tests/network/network_test_support.h"
#include "tests/network/recording_sink.h"
#include "tests/support/eventually.h"
#include "windows/network_qso/Unit3.h"

namespace blinkora {
namespace {

using testing::RecordingSink;

constexpr int kWaitMs = 10000;

// Runs the nc program as a separate process against one window.
class Netcat : public ::testing::Test {
protected:
    void SetUp() override {
        netcat = QStandardPaths::findExecutable(QStringLiteral("nc"));
        ASSERT_FALSE(netcat.isEmpty()) << "nc (netcat-openbsd) is not installed";
    }

    // Kills nc if a test left it running and waits, so the QProcess is not destroyed while its
    // process runs.
    void TearDown() override {
        if (nc.state() != QProcess::NotRunning) {
            nc.kill();
            nc.waitForFinished(kWaitMs);
        }
    }

    QString netcat;
    QProcess nc;
    // Declared before the form, so it is built before the form gets it and destroyed after.
    RecordingSink sink;
    TForm3 form{sink, nullptr};
};

TEST_F(Netcat, RawBytesIntoTheReceiver) {
    form.Edit3->setText(QStringLiteral("0"));
    form.BitBtn1Click();
    ASSERT_TRUE(form.receiverOn());

    // -N: shut the connection down once all of standard input is sent.
    nc.start(netcat, {QStringLiteral("-N"), QStringLiteral("127.0.0.1"),
                      QString::number(form.TcpServer1->port())});
    ASSERT_TRUE(nc.waitForStarted(kWaitMs));
    // A lone CR stays inside its line, 0xE9 and 0x80 arrive as é and €, and the empty line ends
    // the message, so "never read" is never shown.
    nc.write("first line\r\n\xE9t\xE9 \x80\r\nlone\rcr\r\n\r\nnever read\r\n");
    // With -N, closing nc's input makes it shut the connection down after sending.
    nc.closeWriteChannel();

    ASSERT_EVENTUALLY_EQ(sink.finishedCount(), 1, kWaitMs);
    EXPECT_EQ(sink.calls,
              QStringList({"clear", "+first line", QStringLiteral(u"+\u00e9t\u00e9 \u20ac"),
                           "+lone\rcr", "-final"}));
    EXPECT_EQ(sink.text, QStringLiteral(u"first line\r\n\u00e9t\u00e9 \u20ac\r\nlone\rcr"));
}

TEST_F(Netcat, ListensToTheSenderByteForByte) {
    const std::uint16_t port = testing::unusedPort();
    nc.start(netcat, {QStringLiteral("-v"), QStringLiteral("-l"), QStringLiteral("127.0.0.1"),
                      QString::number(port)});
    ASSERT_TRUE(nc.waitForStarted(kWaitMs));
    QByteArray diagnostics;
    // nc prints "Listening" on standard error because of -v; sending before it listens could be
    // refused.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            // Collected across polls, since the text may arrive in pieces.
            diagnostics += nc.readAllStandardError();
            return diagnostics.contains("Listening");
        },
        kWaitMs))
        << diagnostics.toStdString();

    form.Memo1->setPlainText(QStringLiteral(u"cq cq\n\u00e9\u20ac\u0160 ok\n"));
    form.Edit4->setText(QStringLiteral("127.0.0.1"));
    form.Edit5->setText(QString::number(port));
    form.BitBtn2Click();
    ASSERT_EVENTUALLY(form.StatusLabel->text().startsWith(QStringLiteral("Message sent")), kWaitMs);

    // Each \n becomes CR LF, é, € and Š become the single bytes shown, and an empty line ends the
    // message.
    const QByteArray expected("cq cq\r\n\xE9\x80\x8A ok\r\n\r\n");
    QByteArray heard;
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            heard += nc.readAllStandardOutput();
            return heard.size() >= expected.size();
        },
        kWaitMs));
    EXPECT_EQ(heard, expected);
}

}  // namespace
}  // namespace blinkora
