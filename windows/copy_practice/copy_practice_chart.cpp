/*
 * Draws a bar chart of the share right per character, with an axis at 0, 50 and 100 %, and lets
 * the learner read it by mouse or keyboard. setShares replaces the bars and rebuilds the
 * accessible description. The chosen bar index chosen_ is shared by painting, focus and key
 * handling, and is -1 when nothing is chosen. Keys go through choiceAfterKey and tooltips through
 * showFigureTip, so this chart moves and answers like the other practice charts. All bar positions
 * come from barSpace, so painting and hit testing agree.
 */
#include "windows/copy_practice/copy_practice_chart.h"

#include <QHelpEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QStringList>
#include <algorithm>
#include <optional>

#include "windows/chart_choice.h"
#include "windows/practice_text.h"

namespace blinkora {
namespace {

constexpr int kBarWidth = 14;
constexpr int kGap = 4;
constexpr int kTop = 6;
// A share of 0 % still gets this much bar, so that it reads as a figure and not as a gap.
constexpr int kLeastBar = 3;

// There are three bands: 90 and above, 60 to 89, and below 60.
QColor barColour(int percent) {
    if (percent >= 90) {
        return {0x2e, 0x7d, 0x32};
    }
    return percent >= 60 ? QColor(0xc0, 0x8a, 0x00) : QColor(0xb0, 0x00, 0x00);
}

}  // namespace

CharacterChart::CharacterChart(QWidget* parent) : QWidget(parent) {
    setAccessibleName(QStringLiteral("Share right per character"));
    setAccessibleDescription(QStringLiteral("No characters checked yet."));
    // Strong focus lets both Tab and a click give the chart key presses.
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
}

void CharacterChart::setShares(std::vector<CharacterShare> shares) {
    shares_ = std::move(shares);
    // A choice is kept only while the chart has focus, and it is clamped to the new count: chosen
    // 7 with 5 new shares becomes 4. Without focus it is -1, so focusInEvent picks the first bar
    // later.
    chosen_ = hasFocus() && !shares_.empty()
                  ? std::clamp(chosen_, 0, static_cast<int>(shares_.size()) - 1)
                  : -1;
    QStringList words;
    for (const CharacterShare& share : shares_) {
        words << QStringLiteral("%1 %2 %")
                     .arg(characterText(share.character))
                     .arg(share.percentRight);
    }
    setAccessibleDescription(words.isEmpty() ? QStringLiteral("No characters checked yet.")
                                             : words.join(QStringLiteral(", ")));
    // The size hint depends on the bar count, so the layout must ask for it again.
    updateGeometry();
    update();
}

int CharacterChart::axisWidth() const {
    // This is wide enough for the widest axis label plus 8 px of space.
    return fontMetrics().horizontalAdvance(QStringLiteral("100 %")) + 8;
}

QSize CharacterChart::sizeHint() const {
    const auto bars = static_cast<int>(shares_.size());
    // For example, with 5 bars and an axis 40 px wide, the width is 40 + 5 × 18 + 4 = 134, which
    // is raised to the 240 minimum.
    return {std::max(240, axisWidth() + bars * (kBarWidth + kGap) + kGap), 140};
}

QSize CharacterChart::minimumSizeHint() const {
    return {160, 100};
}

QRect CharacterChart::barSpace(int index) const {
    // One text line plus 2 px is left under the bars for the character labels.
    const int bottom = height() - fontMetrics().height() - 2;
    const int x = axisWidth() + kGap + index * (kBarWidth + kGap);
    return {x, kTop, kBarWidth, bottom - kTop};
}

int CharacterChart::barAt(QPoint at) const {
    for (int i = 0; i < static_cast<int>(shares_.size()); ++i) {
        // The hit area grows by half a gap on each side and down over the label. A step is 14 + 4
        // px, so neighbouring columns touch and no point between them misses.
        const QRect column = barSpace(i).adjusted(-kGap / 2, 0, kGap / 2, fontMetrics().height());
        if (column.contains(at)) {
            return i;
        }
    }
    return -1;
}

QString CharacterChart::figureOf(int index) const {
    // An out-of-range index, including -1 from barAt, gives an empty figure, which showFigureTip
    // treats as no tip.
    if (index < 0 || index >= static_cast<int>(shares_.size())) {
        return {};
    }
    const CharacterShare& share = shares_[static_cast<std::size_t>(index)];
    return QStringLiteral("%1: %2 % right of %3 sent")
        .arg(characterText(share.character))
        .arg(share.percentRight)
        .arg(share.sent);
}

QString CharacterChart::figureAt(QPoint at) const {
    return figureOf(barAt(at));
}

QString CharacterChart::chosenFigure() const {
    return figureOf(chosen_);
}

void CharacterChart::drawAxis(QPainter& painter, int top, int bottom) const {
    const int axis = axisWidth();
    for (const int percent : {0, 50, 100}) {
        // For example, with top 6 and bottom 100, the 50 % line falls at 100 - 94 × 50 / 100 = 53.
        const int y = bottom - (bottom - top) * percent / 100;
        painter.setPen(palette().color(QPalette::Mid));
        painter.drawLine(axis, y, width(), y);
        painter.setPen(palette().color(QPalette::Text));
        painter.drawText(QRect(0, y - fontMetrics().height() / 2, axis - 4, fontMetrics().height()),
                         Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("%1 %").arg(percent));
    }
    painter.drawLine(axis, top, axis, bottom);
}

void CharacterChart::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().base());
    const int labelHeight = fontMetrics().height();
    const QRect space = barSpace(0);
    // QRect::bottom is the last pixel row inside the rectangle, so one is added to get the
    // baseline the bars grow up from.
    const int bottom = space.bottom() + 1;
    drawAxis(painter, space.top(), bottom);
    for (int i = 0; i < static_cast<int>(shares_.size()); ++i) {
        const CharacterShare& share = shares_[static_cast<std::size_t>(i)];
        const QRect column = barSpace(i);
        // On a 94 px column, 50 % gives 47 px, and 0 % would give 0 but is raised to 3.
        const int barHeight = std::max(kLeastBar, column.height() * share.percentRight / 100);
        painter.fillRect(column.x(), bottom - barHeight, kBarWidth, barHeight,
                         barColour(share.percentRight));
        painter.setPen(palette().color(QPalette::Text));
        // The label box is a gap wider than the bar on each side, so a wide character still
        // centres under its bar.
        painter.drawText(QRect(column.x() - kGap, bottom, kBarWidth + 2 * kGap, labelHeight),
                         Qt::AlignCenter, characterText(share.character));
        if (i == chosen_) {
            painter.setPen(QPen(palette().color(QPalette::Highlight), 2));
            // The highlight frame takes in the label under the bar as well.
            painter.drawRect(column.adjusted(-2, -2, 2, labelHeight + 2));
            painter.setPen(palette().color(QPalette::Text));
            // The chosen bar's figure is written to its right, so a keyboard user sees what a
            // tooltip would show.
            painter.drawText(QRect(column.right() + kGap, column.top(), width(), labelHeight),
                             Qt::AlignLeft | Qt::AlignTop, figureOf(i));
        }
    }
}

bool CharacterChart::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        showFigureTip(*this, *help, figureAt(help->pos()));
        return true;
    }
    return QWidget::event(event);
}

void CharacterChart::focusInEvent(QFocusEvent* event) {
    // Coming into focus with nothing chosen picks the first bar, so the first key press has a
    // starting point.
    if (chosen_ < 0 && !shares_.empty()) {
        chosen_ = 0;
    }
    update();
    QWidget::focusInEvent(event);
}

void CharacterChart::keyPressEvent(QKeyEvent* event) {
    // No page size is given, so Page Up and Page Down are passed to the parent like any other key
    // this chart does not handle.
    const std::optional<int> next =
        choiceAfterKey(event->key(), chosen_, static_cast<int>(shares_.size()));
    if (!next) {
        QWidget::keyPressEvent(event);
        return;
    }
    // This can be -1 when the chart is empty, which draws no frame.
    chosen_ = *next;
    update();
}

}  // namespace blinkora
