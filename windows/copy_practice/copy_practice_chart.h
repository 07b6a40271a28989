#pragma once

#include <QWidget>
#include <vector>

#include "engine/practice/sitting_results.h"

namespace blinkora {

// A bar per character sent in this sitting, its height the share copied right. It only draws
// what it was last given; its accessible description says the same in words for a screen
// reader ("k 100 %, m 50 %").
class CharacterChart : public QWidget {
    Q_OBJECT

public:
    explicit CharacterChart(QWidget* parent = nullptr);

    void setShares(std::vector<CharacterShare> shares);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::vector<CharacterShare> shares_;
};

}  // namespace blinkora
