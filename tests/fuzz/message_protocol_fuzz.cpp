// The receiver's line reader and message assembler on arbitrary streams. Input layout:
// bytes 0-1 the message byte limit (0 = the program's own limit), byte 2 the size of the
// pieces the stream arrives in, the rest the stream. Each result is compared with a plain
// reference reading of the stream and with the same stream fed in one piece.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/protocol/message_protocol.h"
#include "tests/fuzz/fuzz_check.h"

namespace {

using blinkora::MessageAssembler;

struct Reading {
    std::vector<std::string> lines;
    std::size_t used = 0;
    MessageAssembler::State state = MessageAssembler::State::Reading;
};

// What one connection delivering `stream` must give: lines ended by CR LF until an empty line,
// the end of the stream, or `limit` bytes, whichever comes first.
Reading reference(std::string_view stream, std::size_t limit) {
    Reading r;
    const std::string_view window = stream.substr(0, limit);
    std::size_t pos = 0;
    for (;;) {
        const std::size_t end = window.find("\r\n", pos);
        if (end == std::string_view::npos) {
            const bool cut = stream.size() > limit;
            r.state = cut ? MessageAssembler::State::Cut : MessageAssembler::State::Ended;
            r.used = window.size();
            if (pos < window.size()) {
                r.lines.emplace_back(window.substr(pos));
            }
            return r;
        }
        const std::string_view line = window.substr(pos, end - pos);
        pos = end + 2;
        if (line.empty()) {
            r.state = MessageAssembler::State::Ended;
            r.used = pos;
            return r;
        }
        r.lines.emplace_back(line);
    }
}

// Feeds the stream in pieces of `piece` bytes as a connection would, then ends the stream.
Reading assemble(std::string_view stream, std::size_t limit, std::size_t piece) {
    MessageAssembler assembler(limit);
    Reading r;
    for (std::size_t at = 0;
         at < stream.size() && assembler.state() == MessageAssembler::State::Reading; at += piece) {
        const std::string_view chunk = stream.substr(at, piece);
        const std::size_t used = assembler.feed(chunk);
        FUZZ_CHECK(used <= chunk.size());
        FUZZ_CHECK(used == chunk.size() || assembler.state() != MessageAssembler::State::Reading);
        r.used += used;
        for (std::string& line : assembler.takeLines()) {
            r.lines.push_back(std::move(line));
        }
    }
    assembler.endOfStream();
    for (std::string& line : assembler.takeLines()) {
        r.lines.push_back(std::move(line));
    }
    r.state = assembler.state();
    FUZZ_CHECK(assembler.feed("more") == 0);
    FUZZ_CHECK(assembler.takeLines().empty());
    return r;
}

bool same(const Reading& a, const Reading& b) {
    return a.lines == b.lines && a.used == b.used && a.state == b.state;
}

// A received line shown in the text area and sent on again gives the same bytes, unless it
// holds a line feed, which the sender turns into a line break.
void checkRoundTrip(const std::string& line) {
    const std::u16string text = blinkora::decodeLine(line);
    FUZZ_CHECK(text.size() == line.size());
    if (line.find('\n') == std::string::npos) {
        FUZZ_CHECK(blinkora::encodeMessage(text) == line + "\r\n");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 3) {
        return 0;
    }
    const std::size_t chosen = std::size_t{data[0]} | (std::size_t{data[1]} << 8);
    const std::size_t limit = chosen == 0 ? blinkora::kMessageByteLimit : chosen;
    const std::size_t piece = std::size_t{data[2]} + 1;
    const std::string_view stream(reinterpret_cast<const char*>(data) + 3, size - 3);

    const Reading expected = reference(stream, limit);
    const Reading inPieces = assemble(stream, limit, piece);
    FUZZ_CHECK(same(inPieces, expected));
    FUZZ_CHECK(same(assemble(stream, limit, std::max<std::size_t>(stream.size(), 1)), expected));
    FUZZ_CHECK(inPieces.used <= limit);
    for (const std::string& line : inPieces.lines) {
        FUZZ_CHECK(!line.empty());
        FUZZ_CHECK(line.find("\r\n") == std::string::npos);
        checkRoundTrip(line);
    }
    return 0;
}
