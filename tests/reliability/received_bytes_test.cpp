// Hostile bytes in a received message, all the way into the control panel: what the text area
// holds afterwards, as the sequencer reads it, and how far it plays.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTcpSocket>
#include <QTest>
#include <string>

#include "network/tcp_receiver.h"
#include "tests/reliability/wait_limit.h"
#include "tests/support/eventually.h"
#include "tests/windows/panel/form2_fixture.h"

namespace blinkora {
namespace {

using namespace std::string_literals;

using testing::kWaitMs;

struct BytesRow {
    const char* name;
    friend void PrintTo(const BytesRow& row, std::ostream* out) { *out << row.name; }
    std::string received;
    std::string shown;  // the codes of the text area
    int played;         // characters taken before playback ended (the ending code included)
};

class ReceivedBytes : public testing::PanelFixture,
                      public ::testing::WithParamInterface<BytesRow> {};

TEST_P(ReceivedBytes, LandInTheTextAreaAndPlayUpToTheFirstEndingCode) {
    const BytesRow& row = GetParam();
    form3.Edit3->setText(QStringLiteral("0"));
    form3.BitBtn1Click();
    ASSERT_TRUE(form3.receiverOn());
    QTcpSocket peer;
    peer.connectToHost(QHostAddress::LocalHost, form3.TcpServer1->port());
    peer.write(row.received.data(), static_cast<qint64>(row.received.size()));
    peer.disconnectFromHost();
    ASSERT_EVENTUALLY(peer.state() == QAbstractSocket::UnconnectedState, kWaitMs);
    ASSERT_EVENTUALLY_EQ(playedText(), row.shown, kWaitMs);

    clock.advance(1000);  // the auto-start
    EXPECT_TRUE(clock.runUntilIdle(600000));
    EXPECT_EQ(session.state().charPos, row.played);
    EXPECT_TRUE(errorBoxes.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Messages, ReceivedBytes,
    ::testing::Values(BytesRow{"CarriageReturnWithoutLineFeed", "ab\rcd\r\n\r\n", "ab\r\ncd", 3},
                      BytesRow{"LineFeedWithoutCarriageReturn", "ab\ncd\r\n\r\n", "ab\r\ncd", 3},
                      BytesRow{"NulBytes", "ab\0cd\r\n\r\n"s, "ab\0cd"s, 3},
                      BytesRow{"OnlyNulBytes", "\0\0\0\r\n\r\n"s, "\0\0\0"s, 1},
                      BytesRow{"UndefinedWindows1252Codes", "\x81\x8d\x8f\x90\x9d\r\n\r\n",
                               "\x81\x8d\x8f\x90\x9d", 6},
                      BytesRow{"ControlCodes", "e\x01\x1f\r\n\r\n", "e\x01\x1f", 2},
                      BytesRow{"HighCodes", "\xe5\xe6\xf8\xff\r\n\r\n", "\xe5\xe6\xf8\xff", 5},
                      BytesRow{"ExclamationMarkEndsPlayback", "e!e\r\n\r\n", "e!e", 2}),
    [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace blinkora
