#pragma once

#include <QLabel>

namespace blinkora {

// A window's line of status that a screen reader announces whenever it changes. Qt 6.4 has no
// announcement event, so the line is a notification to the accessibility bus (the role screen
// readers speak when one appears) named by its text, and every new text makes it appear
// afresh: AT-SPI sends the text as a name change and as the notification becoming showing.
// Interface thread only.
class StatusLine : public QLabel {
    Q_OBJECT

public:
    explicit StatusLine(QWidget* parent = nullptr);

    // Shows text and announces it when it differs from what is shown.
    void announce(const QString& text);
};

}  // namespace blinkora
