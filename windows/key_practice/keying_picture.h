#pragma once

#include <QWidget>
#include <vector>

#include "engine/practice/key_practice.h"

namespace blinkora {

// The last few characters' marks as keyed (filled bars, upper row) over the ideal marks at the
// estimated speed (outlined bars, lower row), each character starting at its first mark.
// Only draws what it is given.
class KeyingPicture : public QWidget {
    Q_OBJECT

public:
    struct Character {
        std::vector<KeyedMark> keyed;  // times relative to the picture's start, ms
        std::vector<KeyedMark> ideal;
    };

    explicit KeyingPicture(QWidget* parent = nullptr);
    // spanMs is the time the width of the picture stands for.
    void setCharacters(std::vector<Character> characters, double spanMs);
    const std::vector<Character>& characters() const { return characters_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::vector<Character> characters_;
    double spanMs_ = 1;
};

}  // namespace blinkora
