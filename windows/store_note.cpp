/*
 * Shows a practice store's problem on a label, sets it as the label's accessible description as
 * well, and hides the label when there is no problem.
 */
#include "windows/store_note.h"

namespace blinkora {

void showStoreProblem(QLabel& note, const std::string& problem) {
    // An empty problem clears the text, so the description is cleared too.
    note.setText(problem.empty() ? QString()
                                 : QStringLiteral("Progress is not being saved: %1")
                                       .arg(QString::fromStdString(problem)));
    note.setAccessibleDescription(note.text());
    note.setVisible(!problem.empty());
}

}  // namespace blinkora
