#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace blinkora {

// The most bytes one received message may use, line ends included. Morse practice texts are
// a few kilobytes; the bound only stops a peer from filling memory.
inline constexpr std::size_t kMessageByteLimit = std::size_t{1} << 20;

// The bytes sent for a text of the sender's text area (UTF-16, as the widget holds it): each
// character as its Windows-1252 byte ('?' where the code page has none), each line break ('\n'
// in the widget's plain text) as CR LF, then one CR LF.
std::string encodeMessage(std::u16string_view text);

// Splits a byte stream into lines ended by CR LF. A CR not followed by LF, NUL bytes and any
// other byte belong to the line.
class LineReader {
public:
    // Takes the next byte of the stream; returns the line, without its CR LF, when the byte
    // completed one.
    std::optional<std::string> put(char byte);
    // The stream ended: returns the bytes collected since the last complete line (empty at a
    // clean end) and starts over.
    std::string flush();

private:
    std::string collected_;
};

// Reads one message from the stream of one connection: lines until an empty line or the end
// of the stream, at most `limit` bytes. Not thread-safe; one per connection.
class MessageAssembler {
public:
    enum class State {
        Reading,  // wants more bytes
        Ended,    // an empty line or the end of the stream ended the message
        Cut,      // the message passed the byte limit; the line being read ends there
    };

    explicit MessageAssembler(std::size_t limit = kMessageByteLimit);

    // Reads bytes in order until the message ends and returns how many it used; bytes after
    // the end are left unread. Each completed non-empty line is kept for takeLines().
    std::size_t feed(std::string_view bytes);
    // The peer closed the connection (or it failed, or stayed idle too long): the line being
    // collected ends with what arrived. No effect once the message has ended.
    void endOfStream();

    State state() const { return state_; }
    // The lines completed since the previous call, in order, as raw Windows-1252 bytes.
    std::vector<std::string> takeLines();

private:
    void endWithCollected(State how);

    std::size_t limit_;
    std::size_t used_ = 0;
    State state_ = State::Reading;
    LineReader reader_;
    std::vector<std::string> lines_;
};

// The text of a received line (Windows-1252 bytes) for the text area: one UTF-16 unit per byte.
std::u16string decodeLine(std::string_view bytes);

}  // namespace blinkora
