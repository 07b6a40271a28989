#pragma once

#include <QImage>
#include <QRect>
#include <QWidget>

#include "engine/light/light_types.h"

namespace blinkora {

// The picture being read, scaled to fit with its proportions kept, with the light's region
// outlined: solid green once the light is found, dashed yellow for the best candidate before.
// A click on the picture emits lightPicked() with the pixel of the picture under the mouse. From
// the keyboard: the arrow keys move a cross over the picture (a twentieth of it per press, one
// pixel with Shift) and Enter or Space picks the pixel under it; a click moves the cross to the
// pixel clicked. The widget only draws what it is told.
class LightPicture : public QWidget {
    Q_OBJECT

public:
    explicit LightPicture(QWidget* parent = nullptr);

    void setPicture(const QImage& picture);
    void setRegion(PixelRect region, bool found);
    void clear();

    // Where the picture is drawn, in this widget's coordinates (empty while there is none).
    QRect pictureRect() const;
    // The picture shown; null while there is none.
    const QImage& picture() const { return picture_; }
    QSize sizeHint() const override { return {480, 360}; }

Q_SIGNALS:
    // x, y: a pixel of the picture, inside it.
    void lightPicked(int x, int y);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QImage picture_;
    PixelRect region_;
    bool found_ = false;
    QPoint cross_;     // the keyboard's cross, in pixels of the picture
    QSize crossArea_;  // the size of the pictures the cross belongs to
};

}  // namespace blinkora
