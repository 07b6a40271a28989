/*
 * Keeps a plain-text editor's document and a byte string, codes_, in step. Each line break is one
 * document position but the two codes "\r\n", and every other UTF-16 unit is one Windows-1252
 * byte. Program changes (clear, replace, append and remove from the end) update codes_ directly
 * inside a ProgramChange scope, and documentChanged ignores the textChanged signals they cause. A
 * user edit instead rebuilds codes_ from the whole document and emits userEdited. Batch wraps many
 * appends in one edit block with painting turned off.
 */
#include "windows/panel/panel_memo.h"

#include <QTextDocument>

#include "engine/text/cp1252.h"

namespace blinkora {
namespace {

constexpr char16_t kParagraphSeparator = u'\u2029';
constexpr char16_t kLineSeparator = u'\u2028';

bool isBreak(char16_t unit) {
    return unit == u'\n' || unit == kParagraphSeparator || unit == kLineSeparator;
}

// The text with every kind of line break ("\r\n", "\r", "\n", the Unicode separators) as "\n",
// the form in which both the document and the codes are written.
QString normalised(QStringView text) {
    QString result;
    result.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i].unicode();
        // "\r\n" collapses to one break, and a lone "\r" is also one break; for example
        // "a\r\nb\rc" becomes "a\nb\nc".
        if (unit == u'\r') {
            if (i + 1 < text.size() && text[i + 1] == u'\n') {
                ++i;
            }
            result.append(u'\n');
        } else {
            result.append(isBreak(unit) ? QChar(u'\n') : QChar(unit));
        }
    }
    return result;
}

void appendCodes(QStringView text, std::string& codes) {
    codes.reserve(codes.size() + static_cast<std::size_t>(text.size()));
    for (const QChar unit : text) {
        if (isBreak(unit.unicode())) {
            codes += "\r\n";
        } else {
            codes.push_back(static_cast<char>(cp1252::fromUnicode(unit.unicode())));
        }
    }
}

}  // namespace

PanelMemo::PanelMemo(QWidget* parent) : QPlainTextEdit(parent) {
    connect(this, &QPlainTextEdit::textChanged, this, &PanelMemo::documentChanged);
}

QString PanelMemo::text() const {
    // Raw text keeps paragraph separators as U+2029; they are turned into "\n" so the result
    // compares equal to a normalised string.
    QString raw = document()->toRawText();
    for (QChar& unit : raw) {
        if (isBreak(unit.unicode())) {
            unit = u'\n';
        }
    }
    return raw;
}

void PanelMemo::clearText() {
    const ProgramChange change(*this);
    QTextCursor cursor(document());
    cursor.select(QTextCursor::Document);
    cursor.removeSelectedText();
    codes_.clear();
}

bool PanelMemo::replaceText(const QString& text) {
    const QString replacement = normalised(text);
    // An unchanged text returns false and leaves the document alone, so callers run their change
    // handling only on a real change.
    if (replacement == this->text()) {
        return false;
    }
    const ProgramChange change(*this);
    QTextCursor cursor(document());
    cursor.beginEditBlock();
    cursor.select(QTextCursor::Document);
    cursor.insertText(replacement);
    cursor.endEditBlock();
    codes_.clear();
    appendCodes(replacement, codes_);
    return true;
}

void PanelMemo::appendText(QStringView piece) {
    const QString addition = normalised(piece);
    const ProgramChange change(*this);
    QTextCursor cursor(document());
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(addition);
    appendCodes(addition, codes_);
}

bool PanelMemo::removeLastCodes(int count) {
    std::size_t kept = codes_.size();
    int characters = 0;  // document positions to remove; a line break takes one
    // Walks back from the end: a trailing "\r\n" uses 2 codes but only one document position. For
    // example, codes "ab\r\n" with count 2 removes the break alone (kept 2, characters 1), while
    // "ab" with count 2 removes both letters.
    for (int left = count; left > 0 && kept > 0; ++characters) {
        const bool lineBreak = kept >= 2 && codes_.compare(kept - 2, 2, "\r\n") == 0;
        kept -= lineBreak ? 2 : 1;
        left -= lineBreak ? 2 : 1;
    }
    // Also reached when codes_ is empty: nothing is removed.
    if (characters == 0) {
        return false;
    }
    const ProgramChange change(*this);
    QTextCursor cursor(document());
    cursor.movePosition(QTextCursor::End);
    cursor.setPosition(cursor.position() - characters, QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
    codes_.resize(kept);
    return true;
}

void PanelMemo::documentChanged() {
    if (programChanges_ > 0) {
        return;
    }
    rebuildCodes();
    emit userEdited();
}

void PanelMemo::rebuildCodes() {
    codes_.clear();
    appendCodes(document()->toRawText(), codes_);
}

PanelMemo::Batch::Batch(PanelMemo& memo)
    : memo_(memo), cursor_(memo.document()), updatesWereEnabled_(memo.updatesEnabled()) {
    // Restored from the saved value in the destructor, so nested or already-frozen editors keep
    // their earlier state.
    memo_.setUpdatesEnabled(false);
    cursor_.beginEditBlock();
}

PanelMemo::Batch::~Batch() {
    {
        // Ending the block lays the document out and signals the change: the program's own.
        const ProgramChange change(memo_);
        cursor_.endEditBlock();
    }
    memo_.setUpdatesEnabled(updatesWereEnabled_);
}

}  // namespace blinkora
