#pragma once

#include <QString>
#include <functional>
#include <memory>

class QMessageBox;

namespace blinkora {

// The application's title as every message box shows it: the program file's name without its
// folder, cut before its first full stop, every character after the first in lower case
// ("/usr/bin/BLINKORA.bin" gives "Blinkora"; "blinkora" gives "blinkora").
QString applicationTitle(const QString& programPath);
// applicationTitle of the running program.
QString applicationTitle();

// Runs one event handler. An error it raises (blinkora::Error or any std::exception) is shown
// in the error box, captioned with the application title, with a stop icon and an "OK"
// button; the handler's remaining steps are skipped and nothing escapes into the event loop.
// Returns false when the handler raised an error.
bool runGuarded(const std::function<void()>& handler);

// The error box with the given caption and text, as runGuarded shows it (modally, with exec()).
std::unique_ptr<QMessageBox> makeErrorBox(const QString& caption, const QString& text);

// How the error box is shown; tests replace it to read the box's caption and text instead of
// opening a modal dialog. Pass nullptr to restore the real box.
using ErrorBoxPresenter = std::function<void(const QString& caption, const QString& text)>;
void setErrorBoxPresenter(ErrorBoxPresenter presenter);

}  // namespace blinkora
