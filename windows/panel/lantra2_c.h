#pragma once

#include <QMainWindow>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/keying/keyer.h"
#include "engine/keying/keying_session.h"
#include "engine/keying/signal_outputs.h"
#include "engine/practice/session_adapters.h"
#include "engine/time/timer.h"
#include "network/message_sink.h"
#include "windows/auto_play.h"
#include "windows/lamp_view.h"
#include "windows/text_destination.h"

class QAction;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;

namespace blinkora {

class PanelMemo;
class PracticeRandom;

// The control panel: the text the keying session plays, the speed fields, the lamp's size and
// colour, the display and output options, Start, Stop and Delete, and the practice-text
// generators. It starts and stops the session, drives the lamp window through a LampView and
// reads the network window's "AutoPlay:" box through an AutoPlaySwitch (unchecked while there
// is none). Creating it runs FormCreate. Everything runs on the interface thread.
class TForm2 : public QMainWindow,
               public PanelText,
               public OutputOptions,
               public MessageSink,
               public SpeedFields,
               public TextDestination {
    Q_OBJECT

public:
    // session and lamp must outlive the window; so must autoPlay while it is set.
    TForm2(KeyingSession& session, LampView& lamp, const AutoPlaySwitch* autoPlay = nullptr,
           QWidget* parent = nullptr);
    ~TForm2() override;

    void setAutoPlaySwitch(const AutoPlaySwitch* autoPlay) { autoPlay_ = autoPlay; }

    PanelMemo* Memo1 = nullptr;

    QGroupBox* GroupBox1 = nullptr;  // "Size"
    QGroupBox* GroupBox2 = nullptr;  // "Progress / Display"
    QGroupBox* GroupBox3 = nullptr;  // "Color"
    QGroupBox* GroupBox4 = nullptr;  // "Speed"
    QGroupBox* GroupBox5 = nullptr;  // "Random"
    QGroupBox* GroupBox6 = nullptr;  // "Control"

    // Sizes: 5 Micro, 11 smal 1, 12 Smal 2, 3 Medium1, 1 Medium2, 2 Large, 6 XL, 4 Screen.
    // Colours: 7 White, 8 Yellow, 9 Red, 10 Green.
    QRadioButton* RadioButton1 = nullptr;
    QRadioButton* RadioButton2 = nullptr;
    QRadioButton* RadioButton3 = nullptr;
    QRadioButton* RadioButton4 = nullptr;
    QRadioButton* RadioButton5 = nullptr;
    QRadioButton* RadioButton6 = nullptr;
    QRadioButton* RadioButton7 = nullptr;
    QRadioButton* RadioButton8 = nullptr;
    QRadioButton* RadioButton9 = nullptr;
    QRadioButton* RadioButton10 = nullptr;
    QRadioButton* RadioButton11 = nullptr;
    QRadioButton* RadioButton12 = nullptr;

    QCheckBox* CheckBox1 = nullptr;  // "Loop"
    QCheckBox* CheckBox2 = nullptr;  // "CpsL LED"
    QCheckBox* CheckBox3 = nullptr;  // "Black "
    QCheckBox* CheckBox4 = nullptr;  // "Show letter"
    QCheckBox* CheckBox5 = nullptr;  // "NumL LED"
    QCheckBox* CheckBox6 = nullptr;  // "Click"
    QCheckBox* CheckBox7 = nullptr;  // "Voice (read first)"

    QPushButton* Button1 = nullptr;  // "Start"
    QPushButton* Button2 = nullptr;  // "Stop"
    QPushButton* Button3 = nullptr;  // "Delete"
    QPushButton* Button4 = nullptr;  // "Fill in"

    QLineEdit* Edit1 = nullptr;  // Speed, words per minute
    QLineEdit* Edit2 = nullptr;  // Space, words per minute
    QLineEdit* Edit3 = nullptr;  // the characters "Fill in" draws from

    QLabel* Label1 = nullptr;  // "Speed :"
    QLabel* Label2 = nullptr;  // "WPM"
    QLabel* Label3 = nullptr;  // "Space"
    QLabel* Label4 = nullptr;  // "WPM"

    // Auto-start: one second after the auto-play reset armed it.
    std::unique_ptr<Timer> Timer1;

    QMenu* File1 = nullptr;
    QAction* Random1 = nullptr;  // "Transceiver", no action
    QMenu* Random2 = nullptr;    // the generators
    QAction* AZ1 = nullptr;
    QAction* N51 = nullptr;
    QAction* N5blocks191 = nullptr;
    QAction* N1 = nullptr;
    QAction* Mix1 = nullptr;
    QAction* CharAZNumbers1 = nullptr;
    QMenu* Help1 = nullptr;

    // Handlers; each runs through the error guard.
    void FormCreate();
    void Button1Click();  // Start
    void Timer1Timer();   // auto-start
    void Button2Click();  // Stop
    void Button3Click();  // Delete
    void Button4Click();  // Fill in
    void Memo1Change();
    void RadioButton1Click();
    void RadioButton2Click();
    void RadioButton3Click();
    void RadioButton4Click();  // Screen
    void RadioButton5Click();
    void RadioButton6Click();
    void RadioButton7Click();
    void RadioButton8Click();
    void RadioButton9Click();
    void RadioButton10Click();
    void RadioButton11Click();
    void RadioButton12Click();
    void CheckBox1Click();  // Loop
    void CheckBox3Click();  // Black
    void CheckBox4Click();  // Show letter
    void AZ1Click();
    void N51Click();
    void N5blocks191Click();
    void N1Click();
    void Mix1Click();
    void CharAZNumbers1Click();

    // Clears the keying session's runs (its clearRuns), as Stop and the auto-play reset do.
    void reset();

    // PanelText: the text as the sequencer reads it, each line break as the codes 13, 10 and
    // each character as its Windows-1252 byte. codeAt is O(1); outside 1..textLength() it is 0.
    std::int32_t textLength() const override;
    std::uint8_t codeAt(std::int32_t pos) const override;
    std::string spaceText() const override;
    // SpeedFields: Speed and Space as typed, for a playback that is not the panel's own.
    std::string speedText() const override;

    // OutputOptions
    bool clickChecked() const override;
    bool capsLockChecked() const override;
    bool numLockChecked() const override;
    bool voiceChecked() const override;

    // MessageSink: the network receiver's changes, through the same append path as a fill.
    void clearText() override;
    void appendLine(const QString& line) override;
    void removeFinalLineBreak() override;

    // TextDestination: a text read elsewhere replaces the panel's, as a fill does (the change
    // handler runs, so "AutoPlay:" plays it).
    void replaceText(const std::string& cp1252) override;

    // Where every fill takes its seed; the high-resolution clock unless a test replaces it.
    void setSeedSource(std::function<std::uint32_t()> source);

protected:
    // The first time the window is shown it is centred on the lamp window.
    void showEvent(QShowEvent* event) override;

private:
    void createWidgets();
    void createGroups(QWidget* client);
    void createOptionBoxes();
    void createControls();
    void createMenu();
    void connectHandlers();

    // Handler bodies, unguarded, so that an error raised inside one ends the handler that
    // called it with the work before it done.
    // Lower-cases the text in the Windows code page; a change runs the change handler.
    void lowerCaseText();
    // Start and the auto-start: leaves the text lower-cased, the speed fields locked, Start
    // disabled and the session playing this panel's text. An unreadable Speed or Space field
    // throws after all of that, with the session playing at its earlier timing.
    void startSteps();
    // Stop and the auto-play reset: leaves the fields unlocked, Start enabled, the session
    // stopped, the lamp dark and "Loop" clear. Timer1 is left as it is.
    void stopSteps();
    void paintLampDark();
    void textChanged();
    void chooseSize(int size);
    void fillGroups(char16_t (*draw)(PracticeRandom&), bool lowerAfter);
    void appendAndNotify(QStringView piece);

    KeyingSession& session_;
    LampView& lamp_;
    const AutoPlaySwitch* autoPlay_;
    std::function<std::uint32_t()> seedSource_;
    bool centred_ = false;
};

}  // namespace blinkora
