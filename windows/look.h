#pragma once

#include <QColor>
#include <QFont>
#include <QLabel>
#include <QPoint>
#include <QRect>
#include <QString>

#include "engine/keying/signal_outputs.h"

namespace blinkora {

// A font of `family` sized in pixels: the windows are laid out in pixels, so their text must
// not grow with the screen's dots per inch.
inline QFont pixelFont(const QString& family, int pixels) {
    QFont font(family);
    font.setPixelSize(pixels);
    return font;
}

// The windows' own typeface; the entry substitutes one with the same widths where it is missing.
inline QFont msSansSerif(int pixels) {
    return pixelFont(QStringLiteral("MS Sans Serif"), pixels);
}

inline QColor toQColor(Rgb colour) {
    return QColor(colour.r, colour.g, colour.b);
}

// The top-left corner that puts a window frame of frame's size centred on `on`.
inline QPoint centredOn(const QRect& frame, const QRect& on) {
    QRect centred(QPoint(), frame.size());
    centred.moveCenter(on.center());
    return centred.topLeft();
}

// Gives a field its name for screen readers and keyboard users: the label before it becomes its
// buddy (may be null where the field has none) and `name` its accessible name. Nothing changes
// on screen.
inline void nameField(QWidget* field, QLabel* label, const QString& name) {
    if (label != nullptr) {
        label->setBuddy(field);
    }
    field->setAccessibleName(name);
}

}  // namespace blinkora
