#include "windows/menu_bar_key.h"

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

// The first item of the bar that opens a menu: once a menu is open, the arrow keys walk the
// whole bar, the items without a menu too, and Enter chooses.
QAction* firstMenu(const QMenuBar* bar) {
    for (QAction* action : bar->actions()) {
        if (action->menu() != nullptr && action->isVisible() && action->isEnabled()) {
            return action;
        }
    }
    return nullptr;
}

}  // namespace

void reachMenuBarByKeyboard(QMainWindow* window) {
    QMenuBar* bar = window->menuBar();
    auto* style = new KeyboardMenuBarStyle;
    style->setParent(bar);
    bar->setStyle(style);
    auto* f10 = new QShortcut(QKeySequence(Qt::Key_F10), window);
    f10->setObjectName(QStringLiteral("menuBarShortcut"));
    QObject::connect(f10, &QShortcut::activated, window, [bar] {
        if (bar->activeAction() == nullptr) {
            bar->setActiveAction(firstMenu(bar));
        }
    });
}

}  // namespace blinkora
