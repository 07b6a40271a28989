#pragma once

#include <QString>
#include <utility>

#include "engine/practice/practice_ports.h"

class QWidget;

namespace blinkora {

// Where a window's CSV goes on this machine: a file dialog with the window's own caption and
// suggested name, then a write that either replaces the whole file or leaves it untouched.
class CsvSaveDialog : public ResultsFile {
public:
    // parent: the dialog's owner window; may be null; must outlive this object.
    CsvSaveDialog(QString caption, QString suggestedName, QWidget* parent = nullptr)
        : caption_(std::move(caption)), suggestedName_(std::move(suggestedName)), parent_(parent) {}
    // The window the dialog belongs to, once it exists.
    void setParent(QWidget* parent) { parent_ = parent; }

    std::string choosePath() override;
    void write(const std::string& path, std::string_view cp1252Text) override;

private:
    QString caption_;
    QString suggestedName_;
    QWidget* parent_;
};

}  // namespace blinkora
