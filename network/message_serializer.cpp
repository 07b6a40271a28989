/*
 * Queues one message per begun connection and feeds only the front one to the sink. advance clears
 * the text once, passes on the held lines, and on finish removes the final line break and turns to
 * the next message.
 */
#include "network/message_serializer.h"

#include <algorithm>

#include "network/message_sink.h"

namespace blinkora {

MessageSerializer::MessageSerializer(MessageSink& sink) : sink_(sink) {}

void MessageSerializer::begin(ConnectionId id) {
    queue_.push_back(Message{id, {}, false});
    advance();
}

void MessageSerializer::append(ConnectionId id, const QString& line) {
    Message* message = find(id);
    if (message == nullptr) {
        return;
    }
    message->heldLines.push_back(line);
    advance();
}

void MessageSerializer::finish(ConnectionId id) {
    Message* message = find(id);
    if (message == nullptr) {
        return;
    }
    message->finished = true;
    advance();
}

MessageSerializer::Message* MessageSerializer::find(ConnectionId id) {
    const auto found = std::find_if(queue_.begin(), queue_.end(),
                                    [id](const Message& message) { return message.id == id; });
    return found == queue_.end() ? nullptr : &*found;
}

void MessageSerializer::advance() {
    // A sink call may run a nested event loop (an error box in the change handler) that
    // delivers further changes; they are queued here and the outer call applies them.
    if (advancing_) {
        return;
    }
    advancing_ = true;
    while (!queue_.empty()) {
        // The clear runs once per front message, before any of its lines. continue re-checks the
        // queue, because the sink call may have changed it.
        if (!frontCleared_) {
            frontCleared_ = true;
            sink_.clearText();
            continue;
        }
        Message& front = queue_.front();
        if (!front.heldLines.empty()) {
            std::vector<QString> lines;
            // Swapping the lines out lets a nested change add to a fresh vector, which the next
            // pass shows.
            lines.swap(front.heldLines);
            for (const QString& line : lines) {
                sink_.appendLine(line);
            }
            continue;
        }
        if (!front.finished) {
            break;
        }
        // With connections 1 and 2 begun, the lines of 2 wait. When 1 finishes it is popped here,
        // and the next pass clears the text for 2 and shows its lines.
        queue_.pop_front();
        frontCleared_ = false;
        sink_.removeFinalLineBreak();
    }
    advancing_ = false;
}

}  // namespace blinkora
