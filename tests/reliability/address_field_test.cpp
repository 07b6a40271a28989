// The network window's remote address field ("Remote IP  :") with every kind of text: names
// that do not resolve, IPv6 text, blanks, long texts. Each ends in a status line that says what
// happened, within a bounded time, while the window goes on serving events. Name look-ups stay
// on this machine (loopback_resolver.h); every connection goes to 127.0.0.1.
#include <gtest/gtest.h>

#include <QHostInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTest>
#include <string>

#include "network/tcp_receiver.h"
#include "network/tcp_sender.h"
#include "tests/network/qt_printers.h"
#include "tests/reliability/loopback_resolver.h"
#include "tests/reliability/wait_limit.h"
#include "tests/support/eventually.h"
#include "tests/windows/panel/form2_fixture.h"

namespace blinkora {
namespace {

using testing::kWaitMs;

struct AddressRow {
    const char* name;
    friend void PrintTo(const AddressRow& row, std::ostream* out) { *out << row.name; }
    QString host;
    const char* why;  // the reason in "Cannot send to ...: <why>"; null: the message arrives
};

class RemoteAddress : public testing::PanelFixture,
                      public ::testing::WithParamInterface<AddressRow> {
protected:
    void SetUp() override {
        // The network library's look-ups reach this program's resolver (a numeric address
        // asks no name server either way).
        const int before = testing::loopbackResolverLookups();
        QHostInfo::fromName(QStringLiteral("127.0.0.1"));
        ASSERT_GT(testing::loopbackResolverLookups(), before);
        form3.Edit3->setText(QStringLiteral("0"));
        form3.BitBtn1Click();
        ASSERT_TRUE(form3.receiverOn());
    }
};

TEST_P(RemoteAddress, EndsInAStatusThatSaysWhatHappened) {
    const AddressRow& row = GetParam();
    const std::uint16_t port = form3.TcpServer1->port();
    form3.Memo1->setPlainText(QStringLiteral("cq\n"));
    form3.Edit4->setText(row.host);
    form3.Edit5->setText(QString::number(port));
    QSignalSpy finished(form3.TcpClient1, &TcpSender::sendFinished);

    form3.BitBtn2Click();
    EXPECT_EQ(finished.count(), 0) << "Send waited for the outcome";
    ASSERT_EVENTUALLY_EQ(finished.count(), 1, kWaitMs);
    EXPECT_TRUE(errorBoxes.empty());
    const QString shownHost = row.host.isEmpty() ? QStringLiteral("\"\"") : row.host;
    if (row.why == nullptr) {
        EXPECT_EQ(form3.StatusLabel->text(),
                  QStringLiteral("Message sent to %1 port %2 (6 bytes)").arg(shownHost).arg(port));
        ASSERT_EVENTUALLY_EQ(playedText(), std::string("cq"), kWaitMs);
    } else {
        EXPECT_EQ(form3.StatusLabel->text(), QStringLiteral("Cannot send to %1 port %2: %3")
                                                 .arg(shownHost)
                                                 .arg(port)
                                                 .arg(QLatin1String(row.why)));
        EXPECT_TRUE(playedText().empty());
    }
}

const QString kLongName = QString(300, QLatin1Char('a')) + QStringLiteral(".invalid");

INSTANTIATE_TEST_SUITE_P(
    Texts, RemoteAddress,
    ::testing::Values(
        AddressRow{"NameThatDoesNotResolve", QStringLiteral("nosuchhost.invalid"),
                   "host not found"},
        AddressRow{"SubdomainThatDoesNotResolve", QStringLiteral("cq.de.blinkora.invalid"),
                   "host not found"},
        AddressRow{"LongName", kLongName, "host not found"},
        AddressRow{"Localhost", QStringLiteral("localhost"), nullptr},
        AddressRow{"LocalhostWithATrailingBlank", QStringLiteral("localhost "), "host not found"},
        AddressRow{"IPv6Loopback", QStringLiteral("::1"), "no IPv4 address"},
        AddressRow{"IPv6InBrackets", QStringLiteral("[::1]"), "host not found"},
        AddressRow{"IPv4MappedIPv6", QStringLiteral("::ffff:127.0.0.1"), "no IPv4 address"},
        AddressRow{"DottedShortForm", QStringLiteral("127.1"), nullptr},
        AddressRow{"LeadingBlank", QStringLiteral(" 127.0.0.1"), nullptr},
        AddressRow{"TrailingBlank", QStringLiteral("127.0.0.1 "), "not a valid IPv4 address"},
        AddressRow{"BlankInside", QStringLiteral("127.0. 0.1"), "not a valid IPv4 address"},
        AddressRow{"OnlyBlanks", QStringLiteral("   "), "host not found"},
        AddressRow{"Url", QStringLiteral("http://127.0.0.1"), "host not found"},
        AddressRow{"Empty", QString(), "no remote address"}),
    [](const auto& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace blinkora
