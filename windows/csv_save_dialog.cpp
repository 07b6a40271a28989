/*
 * Gives ResultsFile a Qt file dialog for choosing a path and a write through QSaveFile. The target
 * is replaced only when all of the UTF-8 text is written and committed.
 */
#include "windows/csv_save_dialog.h"

#include <QFileDialog>
#include <QSaveFile>

#include "engine/text/cp1252.h"
#include "engine/text/errors.h"

namespace blinkora {

std::string CsvSaveDialog::choosePath() {
    const QString path = QFileDialog::getSaveFileName(
        parent_, caption_, suggestedName_, QStringLiteral("CSV files (*.csv);;All files (*)"));
    // An empty string when the learner cancels the dialog.
    return path.toStdString();
}

void CsvSaveDialog::write(const std::string& path, std::string_view cp1252Text) {
    const QString name = QString::fromStdString(path);
    const QByteArray utf8 = QString::fromStdU16String(cp1252::decode(cp1252Text)).toUtf8();
    QSaveFile file(name);
    // The chain stops at the first failure. Without a commit, QSaveFile discards its temporary
    // file and leaves the old file untouched.
    const bool written =
        file.open(QIODevice::WriteOnly) && file.write(utf8) == utf8.size() && file.commit();
    if (!written) {
        throw Error(QStringLiteral("%1 could not be written: %2")
                        .arg(name, file.errorString())
                        .toStdString());
    }
}

}  // namespace blinkora
