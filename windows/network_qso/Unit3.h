#pragma once

#include <QWidget>

#include "windows/auto_play.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace blinkora {

class MessageSink;
class TcpReceiver;
class TcpSender;

// The network window ("Network QSO"): a receiver that writes each incoming message into the
// control panel's text area through a MessageSink, and a sender for this window's own text.
// A top-level window that stays on top; closing it only hides it.
class TForm3 : public QWidget, public AutoPlaySwitch {
    Q_OBJECT

public:
    // sink receives every change a received message makes, on the interface thread, and must
    // outlive the window. lampWindow (may be null) is only used to centre this window on it
    // the first time it is shown. Runs FormCreate.
    TForm3(MessageSink& sink, QWidget* lampWindow, QWidget* parent = nullptr);
    ~TForm3() override;

    QGroupBox* GroupBox8 = nullptr;
    QGroupBox* GroupBox5 = nullptr;
    QGroupBox* GroupBox6 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* Label5 = nullptr;
    QLineEdit* Edit3 = nullptr;
    QLineEdit* Edit4 = nullptr;
    QLineEdit* Edit5 = nullptr;
    QPushButton* BitBtn1 = nullptr;
    QPushButton* BitBtn2 = nullptr;
    QCheckBox* CheckBox1 = nullptr;  // "AutoPlay:", read by the control panel (AutoPlaySwitch)
    QCheckBox* CheckBox2 = nullptr;  // "Hide message text :", follows the receiver, no effect
    QPlainTextEdit* Memo1 = nullptr;
    // The last outcome of switching the receiver on, of a send, or of a cut message.
    QLabel* StatusLabel = nullptr;
    TcpReceiver* TcpServer1 = nullptr;
    TcpSender* TcpClient1 = nullptr;

    // Shows this host's address in Label5.
    void FormCreate();
    // Switches the receiver on (port of Edit3) or off. A port that cannot be listened on
    // leaves it off and says why in the status line.
    void BitBtn1Click();
    // Sends Memo1's text to Edit4 at port Edit5 in the background; the status line tells how
    // it went.
    void BitBtn2Click();

    // AutoPlaySwitch: CheckBox1's state.
    bool autoPlayChecked() const override;

    // True while BitBtn1 shows "On" (its OK look) and the receiver listens.
    bool receiverOn() const { return receiverOn_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void createComponents();
    void createReceiverGroup();
    void createTransmitGroup();
    void arrangeTabOrder();
    void connectHandlers();
    void setReceiverLook(bool on);
    void setStatus(const QString& text);

    MessageSink& sink_;
    QWidget* lampWindow_;
    bool receiverOn_ = false;
    bool shownBefore_ = false;
};

}  // namespace blinkora
