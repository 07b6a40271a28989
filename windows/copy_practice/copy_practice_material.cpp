// What a run plays besides random groups: common words, callsigns, QSO phrases, and a text the
// learner opens, played a piece at a time.

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>

#include "engine/practice/group_drawing.h"
#include "engine/text/cp1252.h"
#include "engine/text/errors.h"
#include "platform/error_box.h"
#include "windows/copy_practice/copy_practice_window.h"

namespace blinkora {
namespace {

// The choices of the "Material" box, in its order.
enum MaterialChoice { kGroups, kWords, kCallsigns, kPhrases, kText };
// Captions go into the "Material" box in this order, so a box index is a MaterialChoice value;
// kMaterialNames and kMaterialKinds are read by the same index and must keep the same order.
const char* const kMaterialCaptions[] = {"Random groups", "Common words", "Callsigns",
                                         "QSO phrases", "Text from a file"};
// runSetName adds one of these after the set name for words, callsigns and phrases. It never reads
// the entries for groups and text, which is why they are empty.
const char* const kMaterialNames[] = {"", "words", "callsigns", "QSO phrases", ""};
// As the store's runs name them.
const char* const kMaterialKinds[] = {"groups", "words", "callsigns", "phrases", "text"};

// Texts longer than this are refused: a piece is played from memory, and a book is no text to
// copy from a lamp in one sitting.
constexpr qint64 kLongestText = 1 << 20;

// The default text chooser. An empty path means the dialog was cancelled, and openText then does
// nothing.
QString chooseTextFile(QWidget* parent) {
    return QFileDialog::getOpenFileName(parent, QStringLiteral("Open a text to copy"), QString(),
                                        QStringLiteral("Text files (*.txt);;All files (*)"));
}

}  // namespace

// refreshMaterialControls runs at the end so that the controls match the first item, random
// groups. It also uses groupLength_, so that spin box must already exist when this is called.
void CopyPracticeWindow::buildMaterial() {
    material_ = new QComboBox;
    material_->setObjectName(QStringLiteral("material"));
    for (const char* caption : kMaterialCaptions) {
        material_->addItem(QLatin1String(caption));
    }
    openText_ = new QPushButton(QStringLiteral("Open te&xt..."));
    openText_->setObjectName(QStringLiteral("openText"));
    textNote_ = new QLabel(QStringLiteral("No text opened."));
    textNote_->setObjectName(QStringLiteral("textNote"));
    textNote_->setWordWrap(true);
    textChooser_ = chooseTextFile;
    connect(material_, &QComboBox::currentIndexChanged, this,
            [this] { refreshMaterialControls(); });
    // openText reports an unreadable or overlong file by throwing Error, so it runs inside
    // runGuarded.
    connect(openText_, &QPushButton::clicked, this, [this] { runGuarded([this] { openText(); }); });
    refreshMaterialControls();
}

// A null chooser brings back the file dialog, so openText always has something to call.
void CopyPracticeWindow::setTextChooser(TextChooser chooser) {
    textChooser_ = chooser ? std::move(chooser) : TextChooser(chooseTextFile);
}

void CopyPracticeWindow::refreshMaterialControls() {
    const bool text = material_->currentIndex() == kText;
    openText_->setVisible(text);
    textNote_->setVisible(text);
    // Words, callsigns, phrases and texts have lengths of their own.
    groupLength_->setEnabled(material_->currentIndex() == kGroups && material_->isEnabled());
    // The note changes only once a text is loaded; until then it keeps "No text opened.". The word
    // is shown counted from 1, so position 0 reads "starts at word 1".
    if (text && text_) {
        textNote_->setText(QStringLiteral("%1: %2 words; the next piece starts at word %3.")
                               .arg(textName_)
                               .arg(text_->wordCount())
                               .arg(text_->position() + 1));
    }
}

void CopyPracticeWindow::openText() {
    const QString path = textChooser_(this);
    if (path.isEmpty()) {
        return;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        throw Error(QStringLiteral("The text %1 cannot be read: %2")
                        .arg(path, file.errorString())
                        .toStdString());
    }
    // The size is checked before anything is read. 1 << 20 is 1,048,576 bytes, the "1 MB" of the
    // message. A text already open stays open on either refusal, because text_ is replaced only
    // after both checks pass.
    if (file.size() > kLongestText) {
        throw Error(QStringLiteral("The text %1 is longer than 1 MB").arg(path).toStdString());
    }
    // The file is read as UTF-8 and turned into CP-1252, the form the engine's texts use.
    const QString content = QString::fromUtf8(file.readAll());
    text_.emplace(cp1252::encode(content.toStdU16String()));
    textName_ = QFileInfo(path).fileName();
    refreshMaterialControls();
}

std::vector<std::string> CopyPracticeWindow::drawRun(std::uint64_t seed) {
    const int material = material_->currentIndex();
    if (material == kText) {
        if (!text_) {
            throw Error("Open a text first, with \"Open text...\"");
        }
        // next takes the group count and moves the text on, so the following run continues the
        // text. The refresh shows the new position in the note.
        std::vector<std::string> piece = text_->next(groupCount_->value());
        refreshMaterialControls();
        return piece;
    }
    const std::string characters = practiceCharacters(choice_);
    if (material == kGroups) {
        const DrawingOptions options{groupCount_->value(), groupLength_->value(),
                                     adaptive_->isChecked()};
        return drawGroups(characters, options, sitting_.characterTally(), seed);
    }
    // The table is indexed from kWords: box index 1 gives Words, 2 Callsigns and 3 Phrases. Groups
    // and text have already returned above.
    const Material kinds[] = {Material::Words, Material::Callsigns, Material::Phrases};
    return drawMaterial(kinds[material - kWords], characters, groupCount_->value(),
                        adaptive_->isChecked(), sitting_.characterTally(), seed);
}

// For a set named S this gives "S" for groups and "S, callsigns" for callsigns. A text gives
// "Text: " and its file name, encoded to CP-1252.
std::string CopyPracticeWindow::runSetName() const {
    const int material = material_->currentIndex();
    if (material == kText) {
        return "Text: " + cp1252::encode(textName_.toStdU16String());
    }
    const std::string set = practiceSetName(choice_);
    return material == kGroups ? set : set + ", " + kMaterialNames[material];
}

std::string CopyPracticeWindow::runMaterialKind() const {
    return kMaterialKinds[material_->currentIndex()];
}

bool CopyPracticeWindow::runPlaysText() const {
    return material_->currentIndex() == kText;
}

}  // namespace blinkora
