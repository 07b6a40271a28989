/*
 * Frames text as Windows-1252 lines ended by CR LF, and reads them back. LineReader splits bytes
 * at CR LF. MessageAssembler counts bytes against its limit and keeps non-empty lines until an
 * empty one ends the message. When the message is cut or the stream ends, it keeps the partial
 * line.
 */
#include "engine/protocol/message_protocol.h"

#include "engine/text/cp1252.h"

namespace blinkora {

std::string encodeMessage(std::u16string_view text) {
    const std::string bytes = cp1252::encode(text);
    std::string wire;
    wire.reserve(bytes.size() + 2);
    for (const char byte : bytes) {
        // Each '\n' gets a CR before it, so line breaks arrive as the CR LF that LineReader splits
        // on.
        if (byte == '\n') {
            wire.push_back('\r');
        }
        wire.push_back(byte);
    }
    wire.append("\r\n");
    return wire;
}

std::optional<std::string> LineReader::put(char byte) {
    collected_.push_back(byte);
    const std::size_t size = collected_.size();
    // Only a CR directly followed by LF ends a line; "a\rb" stays one line.
    if (size < 2 || collected_[size - 1] != '\n' || collected_[size - 2] != '\r') {
        return std::nullopt;
    }
    collected_.resize(size - 2);
    return flush();
}

std::string LineReader::flush() {
    std::string line;
    line.swap(collected_);
    return line;
}

MessageAssembler::MessageAssembler(std::size_t limit) : limit_(limit) {}

std::size_t MessageAssembler::feed(std::string_view bytes) {
    std::size_t used = 0;
    for (const char byte : bytes) {
        if (state_ != State::Reading) {
            break;
        }
        // The limit is checked before a byte is taken, so exactly limit bytes are used. The next
        // byte is left unread, and the message is Cut with the partial line kept.
        if (used_ == limit_) {
            endWithCollected(State::Cut);
            break;
        }
        ++used_;
        ++used;
        if (auto line = reader_.put(byte)) {
            // An empty line ends the message. The loop then stops at the next byte, so used
            // excludes whatever follows.
            if (line->empty()) {
                state_ = State::Ended;
            } else {
                lines_.push_back(std::move(*line));
            }
        }
    }
    return used;
}

void MessageAssembler::endOfStream() {
    if (state_ == State::Reading) {
        endWithCollected(State::Ended);
    }
}

void MessageAssembler::endWithCollected(State how) {
    std::string rest = reader_.flush();
    if (!rest.empty()) {
        lines_.push_back(std::move(rest));
    }
    state_ = how;
}

std::vector<std::string> MessageAssembler::takeLines() {
    std::vector<std::string> lines;
    lines.swap(lines_);
    return lines;
}

std::u16string decodeLine(std::string_view bytes) {
    return cp1252::decode(bytes);
}

}  // namespace blinkora
