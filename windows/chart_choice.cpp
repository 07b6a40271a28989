/*
 * Shared keyboard and tooltip handling for the practice charts: choiceAfterKey turns a key press
 * into the next chosen entry, and showFigureTip shows or hides the tooltip for the figure under
 * the mouse.
 */
#include "windows/chart_choice.h"

#include <QHelpEvent>
#include <QToolTip>
#include <QWidget>
#include <algorithm>

namespace blinkora {

std::optional<int> choiceAfterKey(int key, int chosen, int count, int page) {
    int next = chosen;
    switch (key) {
        case Qt::Key_Left:
            next = chosen - 1;
            break;
        case Qt::Key_Right:
            next = chosen + 1;
            break;
        case Qt::Key_PageUp:
            next = chosen - page;
            break;
        case Qt::Key_PageDown:
            next = chosen + page;
            break;
        case Qt::Key_Home:
            next = 0;
            break;
        case Qt::Key_End:
            next = count - 1;
            break;
        default:
            return std::nullopt;
    }
    // This check comes after the switch so that only Page Up and Page Down, and only with no page
    // size, are passed on; every other handled key still moves.
    if (page == 0 && (key == Qt::Key_PageUp || key == Qt::Key_PageDown)) {
        return std::nullopt;
    }
    // Every move is clamped. With 5 entries, chosen 3 and page 4, Page Down gives 7 and then 4.
    // With no entries, every handled key gives -1.
    return count > 0 ? std::clamp(next, 0, count - 1) : -1;
}

void showFigureTip(QWidget& chart, QHelpEvent& event, const QString& figure) {
    if (figure.isEmpty()) {
        QToolTip::hideText();
        event.ignore();
    } else {
        QToolTip::showText(event.globalPos(), figure, &chart);
    }
}

}  // namespace blinkora
