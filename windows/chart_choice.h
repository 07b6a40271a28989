#pragma once

#include <QString>
#include <optional>

class QHelpEvent;
class QWidget;

namespace blinkora {

// What the practice charts share in being read by mouse and keyboard.

// Where a key moves the choice among `count` entries: Left and Right by one, Page Up and Page
// Down by `page` entries (not at all when page is 0), Home and End to the ends, never past
// either end; -1 while there is no entry. nullopt for any other key, which the chart passes on.
// From no choice (-1), Right and Page Down choose the first entry.
std::optional<int> choiceAfterKey(int key, int chosen, int count, int page = 0);

// Answers a tooltip event: shows `figure` at the mouse, or hides any tip and leaves the event
// to the parent where it is empty.
void showFigureTip(QWidget& chart, QHelpEvent& event, const QString& figure);

}  // namespace blinkora
