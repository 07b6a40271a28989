#pragma once

#include <QWidget>
#include <vector>

#include "engine/practice/sitting_results.h"

namespace blinkora {

// A bar per character sent in this sitting, its height the share copied right, against an axis
// labelled 0, 50 and 100 %. A character never copied right still shows a thin red bar. The
// figure of a bar ("k: 80 % right of 10 sent") shows as a tooltip under the mouse, and for the
// bar chosen from the keyboard (Left, Right, Home, End while the chart has the focus) beside the
// bar. It only draws what it was last given; its accessible description says the same in words
// for a screen reader ("k 100 %, m 50 %").
class CharacterChart : public QWidget {
    Q_OBJECT

public:
    explicit CharacterChart(QWidget* parent = nullptr);

    void setShares(std::vector<CharacterShare> shares);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // Where bar `index` may be drawn at its full height (100 %), in this widget's coordinates.
    QRect barSpace(int index) const;
    // The figure of the bar at `at`, empty where there is none.
    QString figureAt(QPoint at) const;
    // The bar chosen from the keyboard and its figure; -1 and empty while none is.
    int chosen() const { return chosen_; }
    QString chosenFigure() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    QString figureOf(int index) const;
    int barAt(QPoint at) const;
    int axisWidth() const;
    void drawAxis(QPainter& painter, int top, int bottom) const;

    std::vector<CharacterShare> shares_;
    int chosen_ = -1;
};

}  // namespace blinkora
