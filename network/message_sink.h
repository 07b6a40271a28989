#pragma once

#include <QString>

namespace blinkora {

// The control panel's text area as the network receiver writes it. Called on the interface
// thread only, in the order the receiver made the changes.
class MessageSink {
public:
    virtual ~MessageSink() = default;
    // Empties the text area; the change handler does not run.
    virtual void clearText() = 0;
    // Appends one line and a line break (CR LF) to the end of the text, so that the text
    // always ends in a line break after an append; the change handler runs.
    virtual void appendLine(const QString& line) = 0;
    // Replaces the text with itself less its last two characters (the line break the last
    // append left); the change handler runs when the text changed.
    virtual void removeFinalLineBreak() = 0;
};

}  // namespace blinkora
