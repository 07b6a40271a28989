// The control panel's handlers and the views the sequencer, the outputs and the network
// receiver have of it.

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "engine/text/cp1252.h"
#include "engine/text/generators.h"
#include "platform/error_box.h"
#include "windows/panel/lantra2_c.h"
#include "windows/panel/panel_colours.h"
#include "windows/panel/panel_memo.h"

namespace blinkora {
namespace {

// Speed and Space: locked (read-only, inactive-caption colour) while playing, editable and
// white otherwise.
void lockField(QLineEdit* field, bool locked) {
    field->setReadOnly(locked);
    const QColor colour = toQColor(locked ? kInactiveCaption : kWhite);
    // A fill with auto-play on unlocks the fields after every character: setting a palette
    // is costly even when nothing changes, so only a change is set.
    if (field->palette().color(QPalette::Base) != colour) {
        QPalette palette = field->palette();
        palette.setColor(QPalette::Base, colour);
        field->setPalette(palette);
    }
}

// Field texts reach the integer conversion as UTF-8, so that an error message quotes them as
// the user typed them.
std::string fieldText(const QLineEdit* field) {
    return field->text().toStdString();
}

}  // namespace

void TForm2::FormCreate() {
    runGuarded([this] { Memo1->clearText(); });
}

void TForm2::lowerCaseText() {
    const std::u16string lowered = cp1252::toLower(Memo1->text().toStdU16String());
    if (Memo1->replaceText(QString::fromStdU16String(lowered))) {
        textChanged();
    }
}

void TForm2::startSteps() {
    lowerCaseText();
    lockField(Edit1, true);
    lockField(Edit2, true);
    Button1->setEnabled(false);
    session_.start(*this, fieldText(Edit1), fieldText(Edit2));
}

void TForm2::Button1Click() {
    runGuarded([this] { startSteps(); });
}

void TForm2::Timer1Timer() {
    runGuarded([this] {
        Timer1->setEnabled(false);
        startSteps();
    });
}

void TForm2::stopSteps() {
    Button1->setEnabled(true);
    lockField(Edit1, false);
    lockField(Edit2, false);
    reset();
    session_.stop();
    paintLampDark();
    session_.setLoop(false);
    CheckBox1->setChecked(false);
}

void TForm2::paintLampDark() {
    // The lamp repaints at once whenever it is told a fill; with auto-play on, a fill runs this
    // after every character, so a lamp that already looks dark is left alone.
    if (lamp_.lampFillColour() != kBlack || lamp_.lampFillStyle() != FillStyle::HorizontalHatch) {
        lamp_.setLampFill(kBlack, FillStyle::HorizontalHatch);
    }
}

void TForm2::Button2Click() {
    runGuarded([this] { stopSteps(); });
}

void TForm2::Button3Click() {
    runGuarded([this] { Memo1->clearText(); });
}

void TForm2::reset() {
    session_.clearRuns();
}

void TForm2::textChanged() {
    Button1->setEnabled(!Memo1->codes().empty());
    if (autoPlay_ != nullptr && autoPlay_->autoPlayChecked()) {
        stopSteps();
        Timer1->setEnabled(true);
    }
}

void TForm2::Memo1Change() {
    runGuarded([this] { textChanged(); });
}

void TForm2::chooseSize(int size) {
    lamp_.setBackground(kNavy);
    session_.signal().screenMode = false;
    lamp_.showLamp(size);
}

void TForm2::RadioButton5Click() {
    runGuarded([this] { chooseSize(10); });
}
void TForm2::RadioButton11Click() {
    runGuarded([this] { chooseSize(32); });
}
void TForm2::RadioButton12Click() {
    runGuarded([this] { chooseSize(100); });
}
void TForm2::RadioButton3Click() {
    runGuarded([this] { chooseSize(250); });
}
void TForm2::RadioButton1Click() {
    runGuarded([this] { chooseSize(500); });
}
void TForm2::RadioButton2Click() {
    runGuarded([this] { chooseSize(1000); });
}
void TForm2::RadioButton6Click() {
    runGuarded([this] { chooseSize(2000); });
}

void TForm2::RadioButton4Click() {
    runGuarded([this] {
        lamp_.hideLamp();
        lamp_.setBackground(kBlack);
        session_.signal().screenMode = true;
    });
}

void TForm2::RadioButton7Click() {
    runGuarded([this] { session_.signal().lampColour = LampColour::White; });
}
void TForm2::RadioButton8Click() {
    runGuarded([this] { session_.signal().lampColour = LampColour::Yellow; });
}
void TForm2::RadioButton9Click() {
    runGuarded([this] { session_.signal().lampColour = LampColour::Red; });
}
void TForm2::RadioButton10Click() {
    runGuarded([this] { session_.signal().lampColour = LampColour::Lime; });
}

void TForm2::CheckBox1Click() {
    runGuarded([this] { session_.setLoop(CheckBox1->isChecked()); });
}

void TForm2::CheckBox3Click() {
    runGuarded([this] { lamp_.setBackground(CheckBox3->isChecked() ? kBlack : kNavy); });
}

void TForm2::CheckBox4Click() {
    runGuarded([this] { lamp_.setLetterVisible(CheckBox4->isChecked()); });
}

std::int32_t TForm2::textLength() const {
    return static_cast<std::int32_t>(Memo1->codes().size());
}

std::uint8_t TForm2::codeAt(std::int32_t pos) const {
    const std::string& codes = Memo1->codes();
    if (pos < 1 || static_cast<std::size_t>(pos) > codes.size()) {
        return 0;
    }
    return static_cast<std::uint8_t>(codes[static_cast<std::size_t>(pos) - 1]);
}

std::string TForm2::spaceText() const {
    return fieldText(Edit2);
}

std::string TForm2::speedText() const {
    return fieldText(Edit1);
}

bool TForm2::voiceChecked() const {
    return CheckBox7->isChecked();
}

bool TForm2::clickChecked() const {
    return CheckBox6->isChecked();
}

bool TForm2::capsLockChecked() const {
    return CheckBox2->isChecked();
}

bool TForm2::numLockChecked() const {
    return CheckBox5->isChecked();
}

}  // namespace blinkora
