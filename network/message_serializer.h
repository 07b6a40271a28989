#pragma once

#include <QString>
#include <cstdint>
#include <deque>
#include <vector>

namespace blinkora {

class MessageSink;

// Puts the messages of connections served at the same time into one text area one after the
// other, each whole: the message of the connection that began first is shown as it arrives;
// the changes of the others are held until every message before them has finished. Interface
// thread only.
class MessageSerializer {
public:
    using ConnectionId = std::uint64_t;

    // sink must outlive the serializer.
    explicit MessageSerializer(MessageSink& sink);

    // A connection began its message (at most once per id). Its clearing of the text area is
    // applied when its turn comes.
    void begin(ConnectionId id);
    // One received line of the connection's message. Ignored for an id that has not begun.
    void append(ConnectionId id, const QString& line);
    // The connection's message is complete: its final line break is removed when its turn
    // comes.
    void finish(ConnectionId id);

private:
    struct Message {
        ConnectionId id;
        std::vector<QString> heldLines;
        bool finished = false;
    };

    Message* find(ConnectionId id);
    // Shows the messages whose turn has come: everything they hold, and for a finished one its
    // final step, then the next.
    void advance();

    MessageSink& sink_;
    // In the order the connections began; the front is the message being shown.
    std::deque<Message> queue_;
    bool frontCleared_ = false;
    bool advancing_ = false;
};

}  // namespace blinkora
