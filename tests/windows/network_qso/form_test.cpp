// The network window itself: its components, its keys and the receiver switch.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTcpServer>
#include <QTest>

#include "network/addresses.h"
#include "network/tcp_receiver.h"
#include "platform/error_box.h"
#include "tests/network/recording_sink.h"
#include "tests/support/eventually.h"
#include "windows/network_qso/Unit3.h"

namespace blinkora {
namespace {

using testing::RecordingSink;

// Returns the text a component shows: a label's, line edit's or button's text, or a group box's
// title. Anything else is read as a plain-text edit's contents.
QString caption(QWidget* widget) {
    if (auto* label = qobject_cast<QLabel*>(widget)) {
        return label->text();
    }
    if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
        return edit->text();
    }
    // QAbstractButton covers both the push buttons and the check boxes in the table, so one branch
    // serves both kinds.
    if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
        return button->text();
    }
    if (auto* group = qobject_cast<QGroupBox*>(widget)) {
        return group->title();
    }
    return qobject_cast<QPlainTextEdit*>(widget)->toPlainText();
}

// gtest builds a new fixture for each test, so every test gets a fresh TForm3 with no parent
// window, wired to its own RecordingSink.
class NetworkWindow : public ::testing::Test {
protected:
    // The error-box presenter installed at 215 captures that test's local list by reference.
    // Clearing it here keeps it from outliving the test.
    void TearDown() override { setErrorBoxPresenter(nullptr); }

    // Finds a component by object name. A miss records a failure naming the component but still
    // returns null, so callers ASSERT on the result before using it.
    QWidget* child(const char* name) {
        auto* widget = form.findChild<QWidget*>(QLatin1String(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }

    // Port 0 lets the system choose a free port, so switching on does not depend on which ports
    // are busy. An ASSERT failure here returns only from this helper; the calling test goes on.
    void switchOnAtAnyPort() {
        form.Edit3->setText(QStringLiteral("0"));
        form.BitBtn1Click();
        ASSERT_TRUE(form.receiverOn());
    }

    // Members are constructed in declaration order. The sink must come before form, which is built
    // from it.
    RecordingSink sink;
    TForm3 form{sink, nullptr};
};

// One table row: a component's object name, its expected position and size, and its expected
// caption.
struct ComponentCase {
    const char* name;
    // A friend PrintTo is found by argument-dependent lookup, so gtest prints the row's name in
    // failure messages instead of its raw bytes.
    friend void PrintTo(const ComponentCase& row, std::ostream* out) { *out << row.name; }
    QRect geometry;  // width or height 0: not fixed
    const char* text;
};

class NetworkWindowComponents : public NetworkWindow,
                                public ::testing::WithParamInterface<ComponentCase> {};

// The position is always checked, but width and height only when the row gives them. For example,
// Label4 {20, 30, 0, 0} checks only that it sits at (20, 30) within its parent.
TEST_P(NetworkWindowComponents, SitWhereTheyBelongWithTheirCaptions) {
    const ComponentCase& c = GetParam();
    QWidget* widget = child(c.name);
    ASSERT_NE(widget, nullptr);
    EXPECT_EQ(widget->pos(), c.geometry.topLeft());
    if (c.geometry.width() > 0) {
        EXPECT_EQ(widget->width(), c.geometry.width());
    }
    if (c.geometry.height() > 0) {
        EXPECT_EQ(widget->height(), c.geometry.height());
    }
    // Memo1's row expects "\n", so the memo starts out holding a single line break rather than
    // being empty.
    EXPECT_EQ(caption(widget), QString::fromLatin1(c.text));
}

// The last argument names each instance after its row, for example
// Table/NetworkWindowComponents.SitWhereTheyBelongWithTheirCaptions/Edit3.
INSTANTIATE_TEST_SUITE_P(
    Table, NetworkWindowComponents,
    ::testing::Values(ComponentCase{"GroupBox8", {17, 8, 401, 489}, ""},
                      ComponentCase{"GroupBox5", {12, 15, 375, 130}, "Receiver"},
                      ComponentCase{"Label4", {20, 30, 0, 0}, "Local IP :"},
                      ComponentCase{"Label1", {199, 30, 0, 0}, "Port :"},
                      ComponentCase{"Edit3", {230, 26, 36, 0}, "1001"},
                      ComponentCase{"BitBtn1", {296, 26, 57, 25}, "Off"},
                      ComponentCase{"CheckBox1", {20, 88, 0, 0}, "AutoPlay:"},
                      ComponentCase{"CheckBox2", {153, 88, 0, 0}, "Hide message text :"},
                      ComponentCase{"GroupBox6", {12, 168, 375, 297}, "Transmitt"},
                      ComponentCase{"Label2", {20, 25, 0, 0}, "Remote IP  :"},
                      ComponentCase{"Edit4", {97, 22, 96, 0}, ""},
                      ComponentCase{"Label3", {199, 25, 0, 0}, "Port :"},
                      ComponentCase{"Edit5", {230, 22, 36, 0}, "1001"},
                      ComponentCase{"BitBtn2", {296, 23, 57, 25}, "Send"},
                      ComponentCase{"Memo1", {20, 72, 333, 201}, "\n"}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(NetworkWindow, WindowLooks) {
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Network QSO"));
    EXPECT_EQ(form.size(), QSize(437, 516));
    const Qt::WindowFlags flags = form.windowFlags();
    // The window must stay on top and offer minimize and close, but not maximize.
    EXPECT_TRUE(flags.testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_EQ(form.font().family(), QStringLiteral("Tahoma"));
    EXPECT_EQ(form.Edit4->font().family(), QStringLiteral("MS Sans Serif"));
    EXPECT_EQ(form.Edit4->font().pixelSize(), 11);
    // Label5 holds the local address in blue, while the caption label Label4 stays black.
    EXPECT_EQ(form.Label5->palette().color(QPalette::WindowText), QColor(Qt::blue));
    EXPECT_EQ(form.Label4->palette().color(QPalette::WindowText), QColor(Qt::black));
    EXPECT_FALSE(form.BitBtn1->icon().isNull());
    EXPECT_EQ(form.BitBtn2->iconSize(), QSize(10, 17));
    // FormCreate showed this machine's address (where it has one) in place of the placeholder.
    EXPECT_EQ(form.Label5->text(), localAddress(QStringLiteral("127.0.0.1")));
}

// Each field needs an accessible name. Where it has a label, it must also be that label's buddy.
// Memo1 has no label, so only its name is checked.
TEST_F(NetworkWindow, FieldsCarryTheirLabelsForScreenReaders) {
    struct Row {
        const char* field;
        const char* label;  // null: no label of its own
        const char* name;
    };
    for (const Row& row :
         {Row{"Edit3", "Label1", "Port"}, Row{"Edit4", "Label2", "Remote IP"},
          Row{"Edit5", "Label3", "Remote port"}, Row{"Memo1", nullptr, "Message"}}) {
        // All rows run inside one test, so the trace tags any failure with the field it concerns.
        SCOPED_TRACE(row.field);
        QWidget* field = child(row.field);
        ASSERT_NE(field, nullptr);
        EXPECT_EQ(field->accessibleName(), QLatin1String(row.name));
        if (row.label != nullptr) {
            const auto* label = form.findChild<QLabel*>(QLatin1String(row.label));
            ASSERT_NE(label, nullptr);
            EXPECT_EQ(label->buddy(), field);
        }
    }
}

// Walks the focus chain once around from BitBtn1 and keeps only widgets that take Tab focus.
// Labels and group boxes in the chain therefore drop out, and the order is compared from BitBtn1
// onwards.
TEST_F(NetworkWindow, TabOrder) {
    const QList<QWidget*> expected = {form.BitBtn1, form.Edit3, form.CheckBox1, form.CheckBox2,
                                      form.Edit4,   form.Edit5, form.BitBtn2,   form.Memo1};
    QList<QWidget*> order;
    QWidget* widget = form.BitBtn1;
    do {
        // Both TabFocus and StrongFocus carry the TabFocus bit, so a bitwise test catches either
        // policy.
        if (widget->focusPolicy() & Qt::TabFocus) {
            order << widget;
        }
        widget = widget->nextInFocusChain();
    } while (widget != form.BitBtn1);
    EXPECT_EQ(order, expected);
}

// Closing with the receiver on must neither delete the form nor stop listening. close() reports
// success, yet the window is only hidden.
TEST_F(NetworkWindow, ClosingOnlyHides) {
    switchOnAtAnyPort();
    form.show();
    EXPECT_TRUE(form.close());
    EXPECT_TRUE(form.isHidden());
    EXPECT_FALSE(form.testAttribute(Qt::WA_DeleteOnClose));
    EXPECT_TRUE(form.TcpServer1->isListening());
}

// Needs its own lamp window as the form's parent, so it does not use the fixture. The first show
// centres the form's frame on the lamp's frame. A later show keeps the position the form was moved
// to.
TEST(NetworkWindowPlacement, CentredOnTheLampWindowTheFirstTimeOnly) {
    QWidget lamp;
    lamp.setGeometry(100, 80, 700, 600);
    lamp.show();
    RecordingSink sink;
    TForm3 form(sink, &lamp);
    form.show();
    EXPECT_EQ(form.frameGeometry().center(), lamp.frameGeometry().center());
    form.hide();
    form.move(5, 5);
    form.show();
    EXPECT_EQ(form.pos(), QPoint(5, 5));
}

// The receiver, the button caption and both check boxes switch together, and a second click undoes
// all of them.
TEST_F(NetworkWindow, SwitchesTheReceiverAndItsBoxesTogether) {
    switchOnAtAnyPort();
    EXPECT_EQ(form.BitBtn1->text(), QStringLiteral("On"));
    EXPECT_TRUE(form.CheckBox1->isChecked());
    EXPECT_TRUE(form.CheckBox2->isChecked());
    // Port 0 was requested, so the expected text reads back the port actually bound from
    // TcpServer1.
    EXPECT_EQ(form.StatusLabel->text(),
              QStringLiteral("Receiving on port %1").arg(form.TcpServer1->port()));
    form.BitBtn1->click();
    EXPECT_EQ(form.BitBtn1->text(), QStringLiteral("Off"));
    EXPECT_FALSE(form.receiverOn());
    EXPECT_FALSE(form.TcpServer1->isListening());
    EXPECT_FALSE(form.CheckBox1->isChecked());
    EXPECT_FALSE(form.CheckBox2->isChecked());
    EXPECT_EQ(form.StatusLabel->text(), QStringLiteral("Receiver off"));
}

// A separate server first takes a free IPv4 port, and the form is then asked for that same port.
// Listening fails, so everything stays off and the status label gives the port and the reason.
TEST_F(NetworkWindow, PortInUseStaysOffAndSaysWhy) {
    QTcpServer occupant;
    ASSERT_TRUE(occupant.listen(QHostAddress::AnyIPv4, 0));
    form.Edit3->setText(QString::number(occupant.serverPort()));
    form.BitBtn1Click();
    EXPECT_FALSE(form.receiverOn());
    EXPECT_EQ(form.BitBtn1->text(), QStringLiteral("Off"));
    EXPECT_FALSE(form.CheckBox1->isChecked());
    EXPECT_FALSE(form.CheckBox2->isChecked());
    EXPECT_EQ(form.StatusLabel->text(), QStringLiteral("Cannot listen on port %1: address "
                                                       "already in use")
                                            .arg(occupant.serverPort()));
}

// A non-numeric receive port raises the error box instead of switching on. CheckBox1 was checked
// beforehand and stays checked, so the failed switch leaves the boxes alone.
TEST_F(NetworkWindow, PortTextThatIsNoNumberRaisesTheErrorBox) {
    QStringList boxes;
    // Replaces the real dialog with a lambda that collects each message text in order.
    setErrorBoxPresenter([&](const QString&, const QString& text) { boxes << text; });
    form.CheckBox1->setChecked(true);
    form.Edit3->setText(QStringLiteral("port"));
    form.BitBtn1->click();
    EXPECT_FALSE(form.receiverOn());
    EXPECT_FALSE(form.TcpServer1->isListening());
    EXPECT_TRUE(form.CheckBox1->isChecked());

    form.Edit4->setText(QStringLiteral("127.0.0.1"));
    // An inner blank makes the remote port invalid too, so Send raises a second box.
    form.Edit5->setText(QStringLiteral("1 2"));
    form.BitBtn2->click();
    EXPECT_EQ(boxes, QStringList({"'port' is not a valid integer value.",
                                  "'1 2' is not a valid integer value."}));
    // Neither failed attempt writes a status, so the status label keeps its initial empty text.
    EXPECT_TRUE(form.StatusLabel->text().isEmpty());
}

// One key row: the receiver's state before the key, the focused component, the key with its
// modifiers, and whether BitBtn1 should be pressed.
struct KeyCase {
    const char* name;
    friend void PrintTo(const KeyCase& row, std::ostream* out) { *out << row.name; }
    bool on;            // receiver on before the key
    const char* focus;  // object name of the focused component
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    bool toggles;  // the key presses BitBtn1
};

class NetworkWindowKeys : public NetworkWindow, public ::testing::WithParamInterface<KeyCase> {};

// The rows show the rules. Esc switches the receiver on only while it is off. Enter switches it
// off only while it is on. Enter on BitBtn1 itself toggles both ways. The memo, modifiers and the
// Send button never toggle it.
TEST_P(NetworkWindowKeys, PressTheReceiverButtonWhereItIsTheCancelOrDefaultButton) {
    const KeyCase& c = GetParam();
    // Port 0 keeps a busy port from blocking any row that switches on.
    form.Edit3->setText(QStringLiteral("0"));
    if (c.on) {
        form.BitBtn1Click();
    }
    form.show();
    form.activateWindow();
    // Key clicks reach the focused widget only once the window is active, so the test stops if
    // activation never happens.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    QWidget* focus = child(c.focus);
    focus->setFocus();
    const QString memoBefore = form.Memo1->toPlainText();
    QTest::keyClick(focus, c.key, c.modifiers);
    // Expects the state to flip exactly when toggles is set. For example, EnterWhileOnInPortField
    // has on = true and toggles = true, so the receiver must end up off.
    EXPECT_EQ(form.receiverOn(), c.on != c.toggles);
    // Outside the memo the key must not change the memo's text. Inside it, Enter may insert a line
    // break, so no check is made there.
    if (focus != form.Memo1) {
        EXPECT_EQ(form.Memo1->toPlainText(), memoBefore);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, NetworkWindowKeys,
    ::testing::Values(
        KeyCase{"EscWhileOffInAField", false, "Edit4", Qt::Key_Escape, {}, true},
        KeyCase{"EscWhileOffInACheckBox", false, "CheckBox2", Qt::Key_Escape, {}, true},
        KeyCase{"EscWhileOffOnSend", false, "BitBtn2", Qt::Key_Escape, {}, true},
        KeyCase{"EscWhileOffInMemo", false, "Memo1", Qt::Key_Escape, {}, false},
        KeyCase{"ShiftEscWhileOff", false, "Edit3", Qt::Key_Escape, Qt::ShiftModifier, false},
        KeyCase{"EscWhileOn", true, "Edit3", Qt::Key_Escape, {}, false},
        KeyCase{"EnterWhileOnInPortField", true, "Edit3", Qt::Key_Return, {}, true},
        KeyCase{"KeypadEnterWhileOnInRemotePort", true, "Edit5", Qt::Key_Enter, Qt::KeypadModifier,
                true},
        KeyCase{"EnterWhileOnInCheckBox", true, "CheckBox1", Qt::Key_Return, {}, true},
        KeyCase{"CtrlEnterWhileOn", true, "Edit4", Qt::Key_Return, Qt::ControlModifier, false},
        KeyCase{"EnterWhileOnInMemo", true, "Memo1", Qt::Key_Return, {}, false},
        KeyCase{"EnterWhileOffInAField", false, "Edit4", Qt::Key_Return, {}, false},
        KeyCase{"EnterOnFocusedReceiverButtonOff", false, "BitBtn1", Qt::Key_Return, {}, true},
        KeyCase{"EnterOnFocusedReceiverButtonOn", true, "BitBtn1", Qt::Key_Return, {}, true},
        KeyCase{"EnterOnFocusedSendWhileOn", true, "BitBtn2", Qt::Key_Return, {}, false}),
    [](const auto& row) { return std::string(row.param.name); });

// Enter on the focused Send button sends instead of touching the receiver. "Sending to" appears at
// once, and the failure is reported later, so the second check polls for up to 15000 ms.
TEST_F(NetworkWindow, EnterOnTheFocusedSendButtonSends) {
    form.show();
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    form.BitBtn2->setFocus();
    QTest::keyClick(form.BitBtn2, Qt::Key_Return);
    EXPECT_TRUE(form.StatusLabel->text().startsWith(QStringLiteral("Sending to")));
    ASSERT_EVENTUALLY(form.StatusLabel->text().startsWith(QStringLiteral("Cannot send")), 15000);
}

}  // namespace
}  // namespace blinkora
