// The network window's components: positions, captions, fonts and tab order.
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "windows/look.h"
#include "windows/network_qso/Unit3.h"
#include "windows/network_qso/button_looks.h"

namespace blinkora {
namespace {

// All three roles are set so the colour applies whichever role a label, group title or check box
// caption is painted with.
void setTextColour(QWidget* widget, const QColor& colour) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, colour);
    palette.setColor(QPalette::Text, colour);
    palette.setColor(QPalette::ButtonText, colour);
    widget->setPalette(palette);
}

// The widget is named, moved, then sized to its caption by adjustSize. It is returned so the call
// can sit inside an assignment.
template <typename W>
W* placed(W* widget, const char* name, int x, int y) {
    widget->setObjectName(QLatin1String(name));
    widget->move(x, y);
    widget->adjustSize();
    return widget;
}

// Unlike placed, a field gets a fixed geometry rather than being sized to its text.
QLineEdit* field(QWidget* parent, const char* name, const QString& text, QRect geometry) {
    auto* edit = new QLineEdit(text, parent);
    edit->setObjectName(QLatin1String(name));
    edit->setGeometry(geometry);
    return edit;
}

}  // namespace

void TForm3::createComponents() {
    setFont(pixelFont(QStringLiteral("Tahoma"), 11));
    // The window's background takes the palette's button colour; autoFillBackground makes the
    // widget actually paint it.
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, palette.color(QPalette::Button));
    setPalette(palette);
    setAutoFillBackground(true);

    GroupBox8 = new QGroupBox(this);
    GroupBox8->setObjectName(QStringLiteral("GroupBox8"));
    GroupBox8->setGeometry(17, 8, 401, 489);
    createReceiverGroup();
    createTransmitGroup();

    // The status line sits just below GroupBox8 (8 + 489 = 497). Plain text keeps reasons from the
    // network or the system from being read as rich text.
    StatusLabel = new QLabel(this);
    StatusLabel->setObjectName(QStringLiteral("StatusLabel"));
    StatusLabel->setGeometry(17, 498, 401, 17);
    StatusLabel->setTextFormat(Qt::PlainText);
    // Tab order can only be set once every widget in it exists.
    arrangeTabOrder();
}

void TForm3::createReceiverGroup() {
    GroupBox5 = new QGroupBox(QStringLiteral("Receiver"), GroupBox8);
    GroupBox5->setObjectName(QStringLiteral("GroupBox5"));
    GroupBox5->setGeometry(12, 15, 375, 130);
    GroupBox5->setFont(msSansSerif(11));
    setTextColour(GroupBox5, Qt::black);

    Label4 = placed(new QLabel(QStringLiteral("Local IP :"), GroupBox5), "Label4", 20, 30);
    Label5 = placed(new QLabel(QStringLiteral("127.0.0.1"), GroupBox5), "Label5", 97, 30);
    setTextColour(Label5, Qt::blue);
    Label1 = placed(new QLabel(QStringLiteral("Port :"), GroupBox5), "Label1", 199, 30);
    Edit3 = field(GroupBox5, "Edit3", QStringLiteral("1001"), QRect(230, 26, 36, 21));
    nameField(Edit3, Label1, QStringLiteral("Port"));

    BitBtn1 = new QPushButton(GroupBox5);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setGeometry(296, 26, 57, 25);
    // The look must be set after BitBtn1 exists. It also sets receiverOn_ to false, so the window
    // starts with the receiver off.
    setReceiverLook(false);

    // The caption stands left of the box: the check box is laid out right to left.
    CheckBox1 = new QCheckBox(QStringLiteral("AutoPlay:"), GroupBox5);
    CheckBox1->setLayoutDirection(Qt::RightToLeft);
    placed(CheckBox1, "CheckBox1", 20, 88);
    // Checked and unchecked together with the receiver and read nowhere: by design it has no
    // effect of its own (a received text is always shown in the control panel).
    CheckBox2 = new QCheckBox(QStringLiteral("Hide message text :"), GroupBox5);
    CheckBox2->setLayoutDirection(Qt::RightToLeft);
    placed(CheckBox2, "CheckBox2", 153, 88);
}

void TForm3::createTransmitGroup() {
    GroupBox6 = new QGroupBox(QStringLiteral("Transmitt"), GroupBox8);
    GroupBox6->setObjectName(QStringLiteral("GroupBox6"));
    GroupBox6->setGeometry(12, 168, 375, 297);
    GroupBox6->setFont(msSansSerif(11));
    setTextColour(GroupBox6, Qt::black);

    Label2 = placed(new QLabel(QStringLiteral("Remote IP  :"), GroupBox6), "Label2", 20, 25);
    Edit4 = field(GroupBox6, "Edit4", QString(), QRect(97, 22, 96, 21));
    Label3 = placed(new QLabel(QStringLiteral("Port :"), GroupBox6), "Label3", 199, 25);
    Edit5 = field(GroupBox6, "Edit5", QStringLiteral("1001"), QRect(230, 22, 36, 21));
    nameField(Edit4, Label2, QStringLiteral("Remote IP"));
    nameField(Edit5, Label3, QStringLiteral("Remote port"));

    BitBtn2 = new QPushButton(QStringLiteral("Send"), GroupBox6);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    BitBtn2->setGeometry(296, 23, 57, 25);
    // The icon size matches the 10 x 17 pixmap sendIcon draws.
    BitBtn2->setIcon(sendIcon());
    BitBtn2->setIconSize(QSize(10, 17));

    Memo1 = new QPlainTextEdit(GroupBox6);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setGeometry(20, 72, 333, 201);
    // Tab moves focus out instead of being typed, so Memo1 takes part in the tab order.
    Memo1->setTabChangesFocus(true);
    nameField(Memo1, nullptr, QStringLiteral("Message"));
    // One stored empty line: the text is a single line break, the cursor before it.
    Memo1->setPlainText(QStringLiteral("\n"));
}

void TForm3::arrangeTabOrder() {
    // Each widget is chained to the next, so 8 widgets give 7 setTabOrder calls, from the
    // receiver's button down to Memo1.
    QWidget* const order[] = {BitBtn1, Edit3, CheckBox1, CheckBox2, Edit4, Edit5, BitBtn2, Memo1};
    for (std::size_t i = 1; i < std::size(order); ++i) {
        QWidget::setTabOrder(order[i - 1], order[i]);
    }
}

void TForm3::setReceiverLook(bool on) {
    // receiverOn_ changes only together with the button's caption and icon, so keyPressEvent and
    // receiverOn() always agree with what the button shows.
    receiverOn_ = on;
    BitBtn1->setText(on ? QStringLiteral("On") : QStringLiteral("Off"));
    BitBtn1->setIcon(on ? okLookIcon() : cancelLookIcon());
}

}  // namespace blinkora
