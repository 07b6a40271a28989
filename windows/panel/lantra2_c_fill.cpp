// The control panel's practice-text generators and the network receiver's changes: both
// append to the end of the text, running the change handler after every append.

#include <QLineEdit>

#include "engine/text/cp1252.h"
#include "engine/text/generators.h"
#include "platform/error_box.h"
#include "windows/panel/lantra2_c.h"
#include "windows/panel/panel_memo.h"

namespace blinkora {

void TForm2::setSeedSource(std::function<std::uint32_t()> source) {
    seedSource_ = std::move(source);
}

void TForm2::appendAndNotify(QStringView piece) {
    Memo1->appendText(piece);
    textChanged();
}

void TForm2::fillGroups(char16_t (*draw)(PracticeRandom&), bool lowerAfter) {
    Memo1->clearText();
    PracticeRandom random(seedSource_());
    // One layout of the finished text instead of one per appended character.
    const PanelMemo::Batch batch(*Memo1);
    appendGroups([&random, draw] { return draw(random); },
                 [this](char16_t c) { appendAndNotify(QStringView(&c, 1)); });
    if (lowerAfter) {
        lowerCaseText();
    }
}

void TForm2::AZ1Click() {
    runGuarded([this] { fillGroups(drawLetter, false); });
}

void TForm2::N51Click() {
    runGuarded([this] { fillGroups(drawLetterOrNordic, false); });
}

void TForm2::N5blocks191Click() {
    runGuarded([this] { fillGroups(drawDigit, false); });
}

void TForm2::N1Click() {
    runGuarded([this] { fillGroups(drawMix, true); });
}

void TForm2::Mix1Click() {
    runGuarded([this] { fillGroups(drawMixOrNordic, true); });
}

void TForm2::CharAZNumbers1Click() {
    runGuarded([this] { fillGroups(drawLetterOrDigit, false); });
}

void TForm2::Button4Click() {
    runGuarded([this] {
        Memo1->clearText();
        PracticeRandom random(seedSource_());
        // Nothing can change the field while the fill runs, so one reading serves every draw.
        const QString characters = Edit3->text();
        if (characters.isEmpty()) {
            return;
        }
        const auto count = static_cast<std::uint32_t>(characters.size());
        const PanelMemo::Batch batch(*Memo1);
        appendGroups([&] { return characters[random.r(count)].unicode(); },
                     [this](char16_t c) { appendAndNotify(QStringView(&c, 1)); });
    });
}

void TForm2::clearText() {
    runGuarded([this] { Memo1->clearText(); });
}

void TForm2::appendLine(const QString& line) {
    runGuarded([this, &line] { appendAndNotify(QString(line + QStringLiteral("\r\n"))); });
}

void TForm2::removeFinalLineBreak() {
    runGuarded([this] {
        if (Memo1->removeLastCodes(2)) {
            textChanged();
        }
    });
}

void TForm2::replaceText(const std::string& text) {
    Memo1->clearText();
    const PanelMemo::Batch batch(*Memo1);
    appendAndNotify(QString::fromStdU16String(cp1252::decode(text)));
}

}  // namespace blinkora
