/*
 * Draws the characters it is given as two rows of bars on one time axis. Keyed marks are filled in
 * the text colour in the upper row, and ideal marks are outlined in the highlight colour below.
 * spanMs_ is scaled to the width less a 4-pixel margin on each side.
 */
#include "windows/key_practice/keying_picture.h"

#include <QPainter>

namespace blinkora {

KeyingPicture::KeyingPicture(QWidget* parent) : QWidget(parent) {
    setMinimumSize(320, 60);
}

void KeyingPicture::setCharacters(std::vector<Character> characters, double spanMs) {
    characters_ = std::move(characters);
    // A zero or negative span becomes 1, so the scale below never divides by zero.
    spanMs_ = spanMs > 0 ? spanMs : 1;
    update();
}

void KeyingPicture::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Base));
    // For example, a width of 328 and a span of 800 ms give 0.4 pixels per ms. Each bar is at
    // least 1 pixel wide, so a very short mark stays visible.
    const double scale = (width() - 8) / spanMs_;
    const int rowHeight = (height() - 12) / 2;
    const auto bar = [&](const KeyedMark& mark, int top) {
        return QRectF(4 + mark.startMs * scale, top, std::max(1.0, mark.lengthMs * scale),
                      rowHeight);
    };
    painter.setPen(Qt::NoPen);
    painter.setBrush(palette().color(QPalette::Text));
    for (const Character& character : characters_) {
        for (const KeyedMark& mark : character.keyed) {
            painter.drawRect(bar(mark, 4));
        }
    }
    painter.setPen(QPen(palette().color(QPalette::Highlight), 1));
    painter.setBrush(Qt::NoBrush);
    for (const Character& character : characters_) {
        for (const KeyedMark& mark : character.ideal) {
            painter.drawRect(bar(mark, 8 + rowHeight));
        }
    }
}

}  // namespace blinkora
