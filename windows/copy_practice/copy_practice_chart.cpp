#include "windows/copy_practice/copy_practice_chart.h"

#include <QPainter>
#include <QStringList>

#include "windows/practice_text.h"

namespace blinkora {
namespace {

constexpr int kBarWidth = 14;
constexpr int kGap = 4;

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
}

void CharacterChart::setShares(std::vector<CharacterShare> shares) {
    shares_ = std::move(shares);
    QStringList words;
    for (const CharacterShare& share : shares_) {
        words << QStringLiteral("%1 %2 %")
                     .arg(characterText(share.character))
                     .arg(share.percentRight);
    }
    setAccessibleDescription(words.isEmpty() ? QStringLiteral("No characters checked yet.")
                                             : words.join(QStringLiteral(", ")));
    updateGeometry();
    update();
}

QSize CharacterChart::sizeHint() const {
    const auto bars = static_cast<int>(shares_.size());
    return {std::max(200, bars * (kBarWidth + kGap) + kGap), 120};
}

QSize CharacterChart::minimumSizeHint() const {
    return {120, 90};
}

void CharacterChart::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().base());
    const int labelHeight = fontMetrics().height();
    const int top = 4;
    const int bottom = height() - labelHeight - 2;
    const int barSpace = bottom - top;
    painter.setPen(palette().color(QPalette::Mid));
    painter.drawLine(0, top, width(), top);  // the 100 % line
    painter.drawLine(0, bottom, width(), bottom);
    int x = kGap;
    for (const CharacterShare& share : shares_) {
        const int barHeight = barSpace * share.percentRight / 100;
        painter.fillRect(x, bottom - barHeight, kBarWidth, barHeight,
                         barColour(share.percentRight));
        painter.setPen(palette().color(QPalette::Text));
        painter.drawText(QRect(x - kGap, bottom, kBarWidth + 2 * kGap, labelHeight),
                         Qt::AlignCenter, characterText(share.character));
        x += kBarWidth + kGap;
    }
}

}  // namespace blinkora
