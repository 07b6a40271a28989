// A received message in the whole program: it lands in the control panel's text area and,
// with "AutoPlay:" checked, plays one second (simulated) after it arrived.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QTcpSocket>
#include <QTest>

#include "network/tcp_receiver.h"
#include "tests/support/eventually.h"
#include "tests/windows/panel/form2_fixture.h"

namespace blinkora {
namespace {

constexpr int kWaitMs = 10000;

class ReceivedMessage : public testing::PanelFixture {
protected:
    void receive(const QByteArray& bytes) {
        QTcpSocket peer;
        peer.connectToHost(QHostAddress::LocalHost, form3.TcpServer1->port());
        peer.write(bytes);
        peer.disconnectFromHost();
        ASSERT_EVENTUALLY(peer.state() == QAbstractSocket::UnconnectedState, kWaitMs);
    }
};

TEST_F(ReceivedMessage, PlaysOneSecondAfterItArrived) {
    form3.Edit3->setText(QStringLiteral("0"));
    form3.BitBtn1Click();
    ASSERT_TRUE(form3.CheckBox1->isChecked());
    type(QStringLiteral("old"));

    receive("ab\r\ncd\r\n\r\n");
    ASSERT_EVENTUALLY_EQ(playedText(), std::string("ab\r\ncd"), kWaitMs);
    EXPECT_TRUE(form2.Timer1->enabled());

    clock.advance(999);
    EXPECT_FALSE(session.kjore().enabled());
    clock.advance(1);
    EXPECT_TRUE(session.kjore().enabled());
    clock.advance(266);
    EXPECT_EQ(session.state().charPos, 1);  // from the first character
    EXPECT_TRUE(errorBoxes.empty());
}

// Received text is plain text: nothing in it is taken as markup.
TEST_F(ReceivedMessage, WithoutAutoPlayItIsOnlyShownAsPlainText) {
    form3.Edit3->setText(QStringLiteral("0"));
    form3.BitBtn1Click();
    form3.CheckBox1->setChecked(false);

    receive("<b>cq</b> &amp;\r\n\r\n");
    ASSERT_EVENTUALLY_EQ(playedText(), std::string("<b>cq</b> &amp;"), kWaitMs);
    EXPECT_FALSE(form2.Timer1->enabled());
    clock.advance(2000);
    EXPECT_FALSE(session.kjore().enabled());
}

}  // namespace
}  // namespace blinkora
