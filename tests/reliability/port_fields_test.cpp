// The network window's two port fields (the receiver's "Port :" and the sender's) with every
// kind of text: service names, numbers above 65535 (their low 16 bits are the port), negative
// and hexadecimal numbers, blanks, long texts. Each gives its port, or the error box quoting
// the text. The sender is tried with an empty remote address, so that nothing goes out.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "network/tcp_receiver.h"
#include "network/tcp_sender.h"
#include "tests/network/network_test_support.h"
#include "tests/network/qt_printers.h"
#include "tests/reliability/wait_limit.h"
#include "tests/support/eventually.h"
#include "tests/windows/program_fixture.h"

namespace blinkora {
namespace {

using testing::kWaitMs;
constexpr int kNoPort = -1;      // the text names no port: the error box
constexpr int kSystemPort = -2;  // port 0: the receiver listens where the system chooses

enum class PortSide { Receiver, Sender };

struct PortRow {
    const char* name;
    friend void PrintTo(const PortRow& row, std::ostream* out) { *out << row.name; }
    // The text typed, and the port it gives, from a port that is free now.
    std::function<QString(std::uint16_t free)> text;
    std::function<int(std::uint16_t free)> port;
    // A fixed port another program may hold, or one below 1024 that the receiver does not try
    // here: it would listen there on every address.
    bool fixedPort = false;
};

QString hex(std::uint16_t value) {
    return QString::number(value, 16);
}

PortRow row(const char* name, QString text, int port, bool fixedPort = false) {
    return {name, [text](std::uint16_t) { return text; }, [port](std::uint16_t) { return port; },
            fixedPort};
}

PortRow fromFree(const char* name, std::function<QString(std::uint16_t)> text) {
    return {name, std::move(text), [](std::uint16_t free) { return int{free}; }, false};
}

class PortField : public testing::ProgramFixture,
                  public ::testing::WithParamInterface<std::tuple<PortRow, PortSide>> {
protected:
    const PortRow& portRow() const { return std::get<0>(GetParam()); }
    PortSide field() const { return std::get<1>(GetParam()); }

    void checkReceiver(const QString& text, int port) {
        form3.Edit3->setText(text);
        form3.BitBtn1->click();
        if (port == kNoPort) {
            EXPECT_FALSE(form3.receiverOn());
            EXPECT_EQ(form3.BitBtn1->text(), QStringLiteral("Off"));
            EXPECT_TRUE(form3.StatusLabel->text().isEmpty())
                << form3.StatusLabel->text().toStdString();
            return;
        }
        const QString status = form3.StatusLabel->text();
        if (port == kSystemPort) {
            ASSERT_TRUE(form3.receiverOn()) << status.toStdString();
            EXPECT_NE(form3.TcpServer1->port(), 0);
            EXPECT_EQ(status, QStringLiteral("Receiving on port %1").arg(form3.TcpServer1->port()));
        } else if (portRow().fixedPort && !form3.receiverOn()) {
            EXPECT_TRUE(status.startsWith(QStringLiteral("Cannot listen on port %1: ").arg(port)))
                << status.toStdString();
        } else {
            ASSERT_TRUE(form3.receiverOn()) << status.toStdString();
            EXPECT_EQ(form3.TcpServer1->port(), port);
            EXPECT_EQ(status, QStringLiteral("Receiving on port %1").arg(port));
        }
        if (form3.receiverOn()) {
            form3.BitBtn1->click();
        }
    }

    void checkSender(const QString& text, int port) {
        QSignalSpy finished(form3.TcpClient1, &TcpSender::sendFinished);
        form3.Edit4->clear();
        form3.Edit5->setText(text);
        form3.BitBtn2->click();
        if (port == kNoPort) {
            QCoreApplication::processEvents();
            EXPECT_EQ(finished.count(), 0);
            EXPECT_TRUE(form3.StatusLabel->text().isEmpty())
                << form3.StatusLabel->text().toStdString();
            return;
        }
        ASSERT_EVENTUALLY_EQ(finished.count(), 1, kWaitMs);
        EXPECT_EQ(form3.StatusLabel->text(),
                  QStringLiteral("Cannot send to \"\" port %1: no remote address")
                      .arg(port == kSystemPort ? 0 : port));
    }
};

TEST_P(PortField, GivesItsPortOrTheErrorBox) {
    const std::uint16_t free = testing::unusedPort();
    const QString text = portRow().text(free);
    const int port = portRow().port(free);
    if (field() == PortSide::Receiver) {
        checkReceiver(text, port);
    } else {
        checkSender(text, port);
    }
    if (port == kNoPort) {
        ASSERT_EQ(errorBoxes.size(), 1u);
        EXPECT_EQ(errorBoxes[0].text,
                  QStringLiteral("'%1' is not a valid integer value.").arg(text));
    } else {
        EXPECT_TRUE(errorBoxes.empty());
    }
}

const PortRow kPortRows[] = {
    row("ServiceFtp", QStringLiteral("ftp"), 21, true),
    row("ServiceHttp", QStringLiteral("http"), 80, true),
    row("ServiceEcho", QStringLiteral("echo"), 7, true),
    row("ServiceX11", QStringLiteral("x11"), 6000, true),
    row("ServiceWithATrailingBlank", QStringLiteral("ftp "), kNoPort),
    row("ServiceInCapitals", QStringLiteral("FTP"), kNoPort),
    fromFree("Decimal", [](std::uint16_t p) { return QString::number(p); }),
    fromFree("LeadingZeros", [](std::uint16_t p) { return QStringLiteral("000%1").arg(p); }),
    fromFree("LeadingBlank", [](std::uint16_t p) { return QStringLiteral(" %1").arg(p); }),
    fromFree("PlusSign", [](std::uint16_t p) { return QStringLiteral("+%1").arg(p); }),
    fromFree("Above65535", [](std::uint16_t p) { return QString::number(p + 65536); }),
    fromFree("FarAbove65535", [](std::uint16_t p) { return QString::number(p + 65536 * 30000); }),
    fromFree("Negative", [](std::uint16_t p) { return QString::number(p - 65536); }),
    fromFree("DollarHex", [](std::uint16_t p) { return QStringLiteral("$") + hex(p); }),
    fromFree("ZeroXHex", [](std::uint16_t p) { return QStringLiteral("0X") + hex(p).toUpper(); }),
    fromFree("XHex", [](std::uint16_t p) { return QStringLiteral("x") + hex(p); }),
    fromFree(
        "HexAbove65535",
        [](std::uint16_t p) { return QStringLiteral("$1%1").arg(hex(p), 4, QLatin1Char('0')); }),
    row("MinusOne", QStringLiteral("-1"), 65535, true),
    row("Int32Max", QStringLiteral("2147483647"), 65535, true),
    row("Int32Min", QStringLiteral("-2147483648"), kSystemPort),
    row("HexAllBits", QStringLiteral("$FFFFFFFF"), 65535, true),
    row("Empty", QString(), kSystemPort),
    row("TrailingBlank", QStringLiteral("1001 "), kNoPort),
    row("OnlyBlanks", QStringLiteral("   "), kNoPort),
    row("SignOnly", QStringLiteral("-"), kNoPort),
    row("HexPrefixOnly", QStringLiteral("0x"), kNoPort),
    row("DollarOnly", QStringLiteral("$"), kNoPort),
    row("DecimalOverflow", QStringLiteral("2147483648"), kNoPort),
    row("HexOverflow", QStringLiteral("$100000000"), kNoPort),
    row("Word", QStringLiteral("port"), kNoPort),
    row("FullWidthDigits", QStringLiteral(u"\uff11\uff10\uff10\uff11"), kNoPort),
    row("ArabicIndicDigits", QStringLiteral(u"\u0661\u0660\u0660\u0661"), kNoPort),
    row("LongDigits", QString(32767, QLatin1Char('9')), kNoPort),
    row("LongText", QString(32767, QLatin1Char('p')), kNoPort),
};

// Every text in the sender's field, and in the receiver's but for the ports below 1024.
std::vector<std::tuple<PortRow, PortSide>> cases() {
    std::vector<std::tuple<PortRow, PortSide>> all;
    for (const PortRow& portRow : kPortRows) {
        if (!(portRow.fixedPort && portRow.port(0) < 1024)) {
            all.emplace_back(portRow, PortSide::Receiver);
        }
        all.emplace_back(portRow, PortSide::Sender);
    }
    return all;
}

INSTANTIATE_TEST_SUITE_P(Texts, PortField, ::testing::ValuesIn(cases()), [](const auto& test) {
    return std::string(std::get<0>(test.param).name) +
           (std::get<1>(test.param) == PortSide::Receiver ? "_Receiver" : "_Sender");
});

// The real error box (not the fixture's capture) for a text of the field's full length: it is
// no larger than the screen and closes like any other.
using LongPortText = testing::ProgramFixture;

TEST_F(LongPortText, GetsARealErrorBoxNoLargerThanTheScreenThatCloses) {
    setErrorBoxPresenter(nullptr);
    QRect box;
    QRect screen;
    int looks = 0;
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&] {
        if (QWidget* shown = QApplication::activeModalWidget()) {
            box = shown->geometry();
            screen = shown->screen()->availableGeometry();
            shown->close();
            closer.stop();
        } else if (++looks > 1000) {
            closer.stop();  // no box came: the click below returns by itself
        }
    });
    closer.start(5);
    form3.Edit5->setText(QString(32767, QLatin1Char('p')));
    form3.BitBtn2->click();  // returns when the box has been closed
    ASSERT_TRUE(box.isValid()) << "no error box";
    EXPECT_LE(box.width(), screen.width());
    EXPECT_LE(box.height(), screen.height());
    EXPECT_TRUE(form3.StatusLabel->text().isEmpty());
}

}  // namespace
}  // namespace blinkora
