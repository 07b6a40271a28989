// Where a window's CSV goes: the Windows-1252 text as UTF-8, the whole file or nothing.

#include "windows/csv_save_dialog.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "engine/text/errors.h"

namespace blinkora::testing {
namespace {

// Returns empty bytes when the file cannot be opened, so a missing file compares as empty.
QByteArray fileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(CsvSaveDialog, WritesTheTextAsUtf8ReplacingTheFile) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("progress.csv"));
    CsvSaveDialog dialog(QStringLiteral("Export all progress"), QStringLiteral("progress.csv"));
    dialog.write(path.toStdString(), "set\r\nOwn: km\xe5\r\n");
    EXPECT_EQ(fileBytes(path), QByteArray("set\r\nOwn: km\xc3\xa5\r\n"));
    // A second write replaces the earlier content rather than appending to it.
    dialog.write(path.toStdString(), "runs\r\n");
    EXPECT_EQ(fileBytes(path), QByteArray("runs\r\n"));
}

TEST(CsvSaveDialog, AFileThatCannotBeWrittenIsNamedAndLeftAsItWas) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // The folder in this path was never created, so the write must fail.
    const QString path = folder.filePath(QStringLiteral("no folder/progress.csv"));
    CsvSaveDialog dialog(QStringLiteral("Export all progress"), QStringLiteral("progress.csv"));
    try {
        dialog.write(path.toStdString(), "runs\r\n");
        ADD_FAILURE() << "no error for " << path.toStdString();
    } catch (const Error& error) {
        EXPECT_NE(std::string(error.what()).find(path.toStdString() + " could not be written: "),
                  std::string::npos)
            << error.what();
    }
    // The failed write must leave no file, not even a partial one.
    EXPECT_FALSE(QFile::exists(path));
}

}  // namespace
}  // namespace blinkora::testing
