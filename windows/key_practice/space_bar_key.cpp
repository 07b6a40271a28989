/*
 * Turns the space bar into a key for one window by filtering every event of the application. A
 * space press or release in that window becomes pressed or released, unless the key is up and the
 * widget that received the key takes typed text. down_ is the only state: lift clears it and emits
 * released, and deactivating the window calls lift. Activation and focus changes emit keysChanged
 * so that listeners can ask keys() again.
 */
#include "windows/key_practice/space_bar_key.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace blinkora {

SpaceBarKey::SpaceBarKey(QWidget* window) : QObject(window), window_(window) {
    qApp->installEventFilter(this);
    connect(qApp, &QApplication::focusChanged, this, &SpaceBarKey::keysChanged);
}

bool SpaceBarKey::takesText(const QWidget* widget) {
    if (const auto* line = qobject_cast<const QLineEdit*>(widget)) {
        return !line->isReadOnly();
    }
    if (const auto* plain = qobject_cast<const QPlainTextEdit*>(widget)) {
        return !plain->isReadOnly();
    }
    if (const auto* rich = qobject_cast<const QTextEdit*>(widget)) {
        return !rich->isReadOnly();
    }
    if (const auto* combo = qobject_cast<const QComboBox*>(widget)) {
        return combo->isEditable();
    }
    return qobject_cast<const QAbstractSpinBox*>(widget) != nullptr;
}

bool SpaceBarKey::keys() const {
    const QWidget* focus = QApplication::focusWidget();
    return window_->isActiveWindow() &&
           (focus == nullptr || focus->window() != window_ || !takesText(focus));
}

void SpaceBarKey::lift() {
    if (down_) {
        down_ = false;
        emit released();
    }
}

bool SpaceBarKey::isSpaceInWindow(QObject* watched, QEvent* event) const {
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease) {
        return false;
    }
    if (static_cast<QKeyEvent*>(event)->key() != Qt::Key_Space) {
        return false;
    }
    const auto* widget = qobject_cast<QWidget*>(watched);
    return widget != nullptr && widget->window() == window_;
}

bool SpaceBarKey::eventFilter(QObject* watched, QEvent* event) {
    // Activation events are only observed, and false is returned, so the window still handles
    // them.
    if (watched == window_ &&
        (event->type() == QEvent::WindowDeactivate || event->type() == QEvent::WindowActivate)) {
        if (event->type() == QEvent::WindowDeactivate) {
            lift();
        }
        emit keysChanged();
        return false;
    }
    if (!isSpaceInWindow(watched, event)) {
        return false;
    }
    const bool repeat = static_cast<QKeyEvent*>(event)->isAutoRepeat();
    const bool typing = takesText(static_cast<QWidget*>(watched));
    if (event->type() == QEvent::KeyRelease) {
        // A release marked as a repeat is half of a pair whose press follows at once.
        if (down_ && !repeat) {
            lift();
            return true;
        }
        return down_ || !typing;
    }
    if (down_) {
        return true;  // the repeats of the key held, marked or not
    }
    if (typing) {
        return false;
    }
    // A repeat press with the key up, for example one still arriving after a lift on deactivation,
    // is swallowed without pressing the key.
    if (!repeat) {
        down_ = true;
        emit pressed();
    }
    return true;
}

}  // namespace blinkora
