/*
 * Draws the network window's three button icons as antialiased shapes on transparent pixmaps: a
 * red cross for the off look, a green tick for the on look, and a blue arrow for Send. All three
 * share one drawing setup through drawn.
 */
#include "windows/network_qso/button_looks.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <functional>

namespace blinkora {
namespace {

QIcon drawn(int width, int height, const std::function<void(QPainter&)>& draw) {
    QPixmap pixmap(width, height);
    // A new QPixmap's contents are undefined, so it is cleared to transparent before drawing.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    draw(painter);
    return QIcon(pixmap);
}

}  // namespace

QIcon cancelLookIcon() {
    return drawn(16, 16, [](QPainter& painter) {
        painter.setPen(QPen(QColor(200, 0, 0), 3, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(QPointF(3.5, 3.5), QPointF(12.5, 12.5));
        painter.drawLine(QPointF(12.5, 3.5), QPointF(3.5, 12.5));
    });
}

QIcon okLookIcon() {
    return drawn(16, 16, [](QPainter& painter) {
        painter.setPen(QPen(QColor(0, 150, 0), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        QPainterPath tick;
        tick.moveTo(2.5, 8.5);
        tick.lineTo(6.5, 12.5);
        tick.lineTo(13.5, 3.5);
        painter.drawPath(tick);
    });
}

QIcon sendIcon() {
    return drawn(10, 17, [](QPainter& painter) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0, 0, 160));
        QPainterPath arrow;
        arrow.moveTo(0, 6);
        arrow.lineTo(4, 6);
        arrow.lineTo(4, 2);
        // The arrow's shaft runs from x 0 to 4 between y 6 and 11. The head widens from y 2 to 15
        // and ends in its tip at (10, 8.5), halfway down the 17-pixel height.
        arrow.lineTo(10, 8.5);
        arrow.lineTo(4, 15);
        arrow.lineTo(4, 11);
        arrow.lineTo(0, 11);
        arrow.closeSubpath();
        painter.drawPath(arrow);
    });
}

}  // namespace blinkora
