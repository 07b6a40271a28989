#include "windows/menu_bar_key.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMenuBar>
#include <QProxyStyle>
#include <QShortcut>

namespace blinkora {
namespace {

// Qt's menu bar takes the keyboard (Alt alone, then arrows and Enter) only under a style that
// asks for it, as the Windows style does.
class KeyboardMenuBarStyle : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returned) const override {
        if (hint == SH_MenuBar_AltKeyNavigation) {
            return 1;
        }
        return QProxyStyle::styleHint(hint, option, widget, returned);
    }
};

// The menu bar watches its window for Alt pressed alone and then released: F10 says just that.
void pressAndReleaseAlt(QMainWindow* window) {
    QKeyEvent altDown(QEvent::ShortcutOverride, Qt::Key_Alt, Qt::AltModifier);
    QApplication::sendEvent(window, &altDown);
    QKeyEvent altUp(QEvent::KeyRelease, Qt::Key_Alt, Qt::NoModifier);
    QApplication::sendEvent(window, &altUp);
}

}  // namespace

void reachMenuBarByKeyboard(QMainWindow* window) {
    QMenuBar* bar = window->menuBar();
    auto* style = new KeyboardMenuBarStyle;
    style->setParent(bar);
    bar->setStyle(style);
    auto* f10 = new QShortcut(QKeySequence(Qt::Key_F10), window);
    f10->setObjectName(QStringLiteral("menuBarShortcut"));
    QObject::connect(f10, &QShortcut::activated, window, [window] {
        if (!window->menuBar()->activeAction()) {
            pressAndReleaseAlt(window);
        }
    });
}

}  // namespace blinkora
