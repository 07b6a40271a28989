#pragma once

#include "engine/practice/practice_ports.h"

class QWidget;

namespace blinkora {

// "Save results..." on this machine: the file dialog, then a write that either replaces the
// whole file or leaves it untouched.
class DialogResultsFile : public ResultsFile {
public:
    // parent: the dialog's owner window; may be null; must outlive this object.
    explicit DialogResultsFile(QWidget* parent) : parent_(parent) {}
    // The window the dialog belongs to, once it exists.
    void setParent(QWidget* parent) { parent_ = parent; }

    std::string choosePath() override;
    void write(const std::string& path, std::string_view cp1252Text) override;

private:
    QWidget* parent_;
};

}  // namespace blinkora
