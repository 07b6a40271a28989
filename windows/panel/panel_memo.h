#pragma once

#include <QPlainTextEdit>
#include <QString>
#include <QStringView>
#include <QTextCursor>
#include <string>

namespace blinkora {

// The control panel's text area. Besides the widget it keeps the text as the sequencer reads
// it: every character as its Windows-1252 byte (characters outside the code page as '?') and
// every line break as the two codes 13, 10. The program's own changes go through the methods
// below and never emit userEdited; an edit by the user (typing, pasting, undo) emits it once.
class PanelMemo : public QPlainTextEdit {
    Q_OBJECT

public:
    explicit PanelMemo(QWidget* parent = nullptr);

    // The text in Windows-1252 bytes, line breaks as CR LF; kept up to date on every change.
    const std::string& codes() const { return codes_; }
    // The text with every line break as "\n".
    QString text() const;

    // Empties the text area.
    void clearText();
    // Replaces the whole text (line breaks as "\n", "\r\n" or "\r"). Returns false, changing
    // nothing, when the new text is the one already there.
    bool replaceText(const QString& text);
    // Appends to the end of the text (line breaks as above) without touching what is there.
    void appendText(QStringView piece);
    // Removes the last count codes of the CR LF form, a line break counting two. A line break
    // that would be split is removed whole. Returns whether anything was removed.
    bool removeLastCodes(int count);

    // Holds the document's layout and the widget's painting back while it lives, so that a
    // long series of appends is laid out once at the end instead of after every character.
    // The text itself (and codes()) changes at every append as usual.
    class Batch {
    public:
        explicit Batch(PanelMemo& memo);
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

    private:
        PanelMemo& memo_;
        QTextCursor cursor_;
        bool updatesWereEnabled_;
    };

signals:
    void userEdited();

private:
    // Marks the program's own changes while it lives, so that they are not taken for the user's.
    class ProgramChange {
    public:
        explicit ProgramChange(PanelMemo& memo) : memo_(memo) { ++memo_.programChanges_; }
        ~ProgramChange() { --memo_.programChanges_; }
        ProgramChange(const ProgramChange&) = delete;
        ProgramChange& operator=(const ProgramChange&) = delete;

    private:
        PanelMemo& memo_;
    };

    void documentChanged();
    void rebuildCodes();

    std::string codes_;
    int programChanges_ = 0;
};

}  // namespace blinkora
