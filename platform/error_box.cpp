/*
 * Shows any exception that leaves an event handler as a modal error box, through a presenter that
 * can be replaced. The presenter lives in a function-local static, so it exists on first use.
 * While it is empty, showErrorBox builds the real QMessageBox and runs it with exec().
 */
#include "platform/error_box.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QMessageBox>
#include <exception>

#include "engine/text/errors.h"

namespace blinkora {
namespace {

ErrorBoxPresenter& presenter() {
    static ErrorBoxPresenter instance;
    return instance;
}

void showErrorBox(const QString& text) {
    const QString caption = applicationTitle();
    if (presenter()) {
        presenter()(caption, text);
        return;
    }
    makeErrorBox(caption, text)->exec();
}

}  // namespace

std::unique_ptr<QMessageBox> makeErrorBox(const QString& caption, const QString& text) {
    return std::make_unique<QMessageBox>(QMessageBox::Critical, caption, text, QMessageBox::Ok);
}

QString applicationTitle(const QString& programPath) {
    const QString name = QFileInfo(programPath).fileName();
    // When there is no full stop, indexOf gives -1 and left(-1) keeps the whole name, so
    // "blinkora" stays "blinkora".
    const QString stem = name.left(name.indexOf(QLatin1Char('.')));
    // An empty path, or a name that starts with a full stop, gives an empty title.
    if (stem.isEmpty()) {
        return stem;
    }
    // "BLINKORA" becomes "B" + "linkora".
    return stem.left(1) + stem.mid(1).toLower();
}

QString applicationTitle() {
    return applicationTitle(QCoreApplication::applicationFilePath());
}

bool runGuarded(const std::function<void()>& handler) {
    QString message;
    try {
        handler();
        return true;
    } catch (const std::exception& error) {
        message = QString::fromStdString(errorBoxText(error.what()));
    } catch (...) {
        message = QString::fromStdString(errorBoxText("Unknown error"));
    }
    // Shown outside the catch block: the box runs a modal loop, and a handler raising inside
    // that loop must not find itself nested in an active exception.
    showErrorBox(message);
    return false;
}

void setErrorBoxPresenter(ErrorBoxPresenter presenter) {
    // The name is qualified because the parameter hides the function of the same name.
    blinkora::presenter() = std::move(presenter);
}

}  // namespace blinkora
