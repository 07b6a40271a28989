/*
 * The network window: BitBtn1 switches a TCP receiver on or off, and that receiver hands incoming
 * messages to the MessageSink; BitBtn2 encodes Memo1's text and sends it through a TCP sender. The
 * receiver's cut, timeout and accept-failure signals, and the sender's result, all end up as text
 * in the status label. Each button handler runs inside runGuarded. The constructor builds the
 * widgets first, then the receiver and sender, and only then connects handlers, which need both;
 * FormCreate runs last.
 */
#include "windows/network_qso/Unit3.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "engine/protocol/message_protocol.h"
#include "network/addresses.h"
#include "network/tcp_receiver.h"
#include "network/tcp_sender.h"
#include "platform/error_box.h"
#include "windows/look.h"

namespace blinkora {
namespace {

// Idle means the sender went silent, and its text gives limits.idle in whole seconds
// (duration_cast truncates). Any other ending gets the time-limit text.
QString receiverTimeOutText(ReceiveWorker::Ending why, const ReceiveLimits& limits) {
    if (why == ReceiveWorker::Ending::Idle) {
        return QStringLiteral("A silent sender was cut off after %1 s; what arrived was kept")
            .arg(std::chrono::duration_cast<std::chrono::seconds>(limits.idle).count());
    }
    return QStringLiteral("A slow sender was cut off at its time limit; what arrived was kept");
}

}  // namespace

TForm3::TForm3(MessageSink& sink, QWidget* lampWindow, QWidget* parent)
    : QWidget(parent), sink_(sink), lampWindow_(lampWindow) {
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint);
    // Closing hides the window; it never ends the program.
    setAttribute(Qt::WA_QuitOnClose, false);
    setWindowTitle(QStringLiteral("Network QSO"));
    resize(437, 516);
    createComponents();
    // Both network objects are children of this window, so they are destroyed with it.
    TcpServer1 = new TcpReceiver(sink_, this);
    TcpClient1 = new TcpSender(this);
    connectHandlers();
    FormCreate();
}

TForm3::~TForm3() = default;

void TForm3::connectHandlers() {
    connect(BitBtn1, &QPushButton::clicked, this, &TForm3::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TForm3::BitBtn2Click);
    connect(TcpServer1, &TcpReceiver::messageCut, this, [this] {
        setStatus(QStringLiteral("A received message passed %1 bytes and was cut there")
                      .arg(kMessageByteLimit));
    });
    connect(TcpServer1, &TcpReceiver::messageTimedOut, this, [this](ReceiveWorker::Ending why) {
        setStatus(receiverTimeOutText(why, TcpServer1->limits()));
    });
    connect(TcpServer1, &TcpReceiver::acceptFailed, this, [this](const QString& why) {
        setStatus(QStringLiteral("Accepting failed: %1; trying again").arg(why));
    });
    connect(TcpClient1, &TcpSender::sendFinished, this,
            [this](bool, const QString& status) { setStatus(status); });
}

void TForm3::FormCreate() {
    runGuarded([this] { Label5->setText(localAddress(Label5->text())); });
}

void TForm3::BitBtn1Click() {
    runGuarded([this] {
        // Switching off resets the look first, closes the receiver, and unchecks both boxes, which
        // follow the receiver.
        if (receiverOn_) {
            setReceiverLook(false);
            TcpServer1->close();
            CheckBox1->setChecked(false);
            CheckBox2->setChecked(false);
            setStatus(QStringLiteral("Receiver off"));
            return;
        }
        const std::uint16_t port = portFromText(Edit3->text());
        QString why;
        // On failure the look stays off and `why` carries the reason shown in the status line.
        if (!TcpServer1->listen(port, &why)) {
            setStatus(QStringLiteral("Cannot listen on port %1: %2").arg(port).arg(why));
            return;
        }
        setReceiverLook(true);
        CheckBox1->setChecked(true);
        CheckBox2->setChecked(true);
        // The port shown is the one the receiver reports after listening.
        setStatus(QStringLiteral("Receiving on port %1").arg(TcpServer1->port()));
    });
}

void TForm3::BitBtn2Click() {
    runGuarded([this] {
        const std::uint16_t port = portFromText(Edit5->text());
        const QString host = Edit4->text();
        setStatus(QStringLiteral("Sending to %1 port %2").arg(host).arg(port));
        // Memo1's text goes to encodeMessage as UTF-16. The send then runs in the background, and
        // its outcome arrives later through sendFinished.
        const std::string wire = encodeMessage(Memo1->toPlainText().toStdU16String());
        TcpClient1->send(host, port, QByteArray::fromStdString(wire));
    });
}

bool TForm3::autoPlayChecked() const {
    return CheckBox1->isChecked();
}

void TForm3::setStatus(const QString& text) {
    StatusLabel->setText(text);
}

void TForm3::keyPressEvent(QKeyEvent* event) {
    // BitBtn1 is the window's cancel button while it shows "Off" and its default button while
    // it shows "On"; a focused button takes Enter itself.
    const auto modifiers = Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier;
    QWidget* focus = focusWidget();
    // Only Shift, Ctrl and Alt count as modifiers, so keypad Enter still counts as plain, while
    // Ctrl+Enter falls through to the default handling.
    const bool plain = (event->modifiers() & modifiers) == 0;
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    QPushButton* target = nullptr;
    // While the receiver is off, Escape clicks BitBtn1 (which switches it on), except when focus
    // is in Memo1.
    if (plain && event->key() == Qt::Key_Escape && !receiverOn_ && focus != Memo1) {
        target = BitBtn1;
    } else if (plain && enter && (focus == BitBtn1 || focus == BitBtn2)) {
        target = static_cast<QPushButton*>(focus);
    } else if (plain && enter && receiverOn_ &&
               (focus == Edit3 || focus == Edit4 || focus == Edit5 || focus == CheckBox1 ||
                focus == CheckBox2)) {
        target = BitBtn1;
    }
    if (target == nullptr) {
        QWidget::keyPressEvent(event);
        return;
    }
    // Accepting keeps the key from reaching the parent after the click.
    event->accept();
    target->click();
}

void TForm3::showEvent(QShowEvent* event) {
    // Centring happens only on the first show; later shows keep wherever the window was left.
    if (!shownBefore_ && lampWindow_ != nullptr) {
        move(centredOn(frameGeometry(), lampWindow_->frameGeometry()));
    }
    shownBefore_ = true;
    QWidget::showEvent(event);
}

}  // namespace blinkora
