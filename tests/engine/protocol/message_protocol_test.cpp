/*
 * Checks the line protocol's bytes in both directions. MessageAssembler splits incoming chunks
 * into CRLF-ended lines until an empty line, end of stream or a byte limit, and LineReader splits
 * byte by byte with a flush. encodeMessage and decodeLine convert between UTF-16 text and
 * Windows-1252 bytes. The parameter tables give each stream or text with the lines, final state
 * and byte count expected.
 */
#include "engine/protocol/message_protocol.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace blinkora {
namespace {

using namespace std::string_literals;
using State = MessageAssembler::State;

// One stream case; PrintTo lets gtest name a failing row by its name instead of dumping its
// fields.
struct AssemblerCase {
    const char* name;
    friend void PrintTo(const AssemblerCase& row, std::ostream* out) { *out << row.name; }
    std::vector<std::string> chunks;  // fed one after the other
    bool endOfStream;                 // the peer closes after the chunks
    // The most bytes the assembler accepts before it cuts the message.
    std::size_t limit;
    std::vector<std::string> lines;
    State state;
    std::size_t used;  // bytes read from all chunks together
};

class MessageAssemblerTest : public ::testing::TestWithParam<AssemblerCase> {};

// Lines are drained after every chunk, as a caller would do it. used adds up each feed's return,
// which leaves out bytes the assembler did not take.
TEST_P(MessageAssemblerTest, ReadsLinesUpToTheEnd) {
    const AssemblerCase& c = GetParam();
    MessageAssembler assembler(c.limit);
    std::vector<std::string> lines;
    std::size_t used = 0;
    for (const std::string& chunk : c.chunks) {
        used += assembler.feed(chunk);
        for (std::string& line : assembler.takeLines()) {
            lines.push_back(std::move(line));
        }
    }
    if (c.endOfStream) {
        assembler.endOfStream();
        for (std::string& line : assembler.takeLines()) {
            lines.push_back(std::move(line));
        }
    }
    EXPECT_EQ(lines, c.lines);
    EXPECT_EQ(assembler.state(), c.state);
    EXPECT_EQ(used, c.used);
}

// The shipped limit, far above every stream here, so only the rows with small limits reach one.
constexpr std::size_t kBig = kMessageByteLimit;

// An empty line ends a message, and bytes after it stay unread: BytesAfterEmptyLineUnread uses 6
// of 12. Only CRLF ends a line, so a lone CR or LF stays in it. A byte past the limit cuts the
// message and the partial line is still handed over. In CutBetweenCrAndLf seven bytes fit and the
// LF is the eighth, so cd keeps its CR.
INSTANTIATE_TEST_SUITE_P(
    Streams, MessageAssemblerTest,
    ::testing::Values(
        AssemblerCase{"TwoLinesThenEmptyLine",
                      {"ab\r\ncd\r\n\r\n"},
                      false,
                      kBig,
                      {"ab", "cd"},
                      State::Ended,
                      10},
        AssemblerCase{"BytesAfterEmptyLineUnread",
                      {"ab\r\n\r\nxy\r\n\r\n"},
                      false,
                      kBig,
                      {"ab"},
                      State::Ended,
                      6},
        AssemblerCase{
            "EmptyLineFirstShowsNothing", {"\r\nbelow\r\n"}, false, kBig, {}, State::Ended, 2},
        AssemblerCase{"PartialLinesAcrossChunks",
                      {"a", "b\r", "\nc", "d\r\n\r", "\n"},
                      false,
                      kBig,
                      {"ab", "cd"},
                      State::Ended,
                      10},
        AssemblerCase{
            "CrWithoutLfStaysInLine", {"a\rb\r\n\r\n"}, false, kBig, {"a\rb"}, State::Ended, 7},
        AssemblerCase{
            "CrBeforeCrLfStaysInLine", {"a\r\r\n\r\n"}, false, kBig, {"a\r"}, State::Ended, 6},
        AssemblerCase{
            "LfAloneStaysInLine", {"a\nb\r\n\r\n"}, false, kBig, {"a\nb"}, State::Ended, 7},
        AssemblerCase{"NulBytesKept", {"a\0b\r\n\r\n"s}, false, kBig, {"a\0b"s}, State::Ended, 7},
        AssemblerCase{"HighBytesKept",
                      {"\xE9\x80\xFF\r\n\r\n"},
                      false,
                      kBig,
                      {"\xE9\x80\xFF"},
                      State::Ended,
                      7},
        AssemblerCase{"EmptyStream", {}, true, kBig, {}, State::Ended, 0},
        AssemblerCase{
            "CloseEndsPartialLine", {"ab\r\ncd"}, true, kBig, {"ab", "cd"}, State::Ended, 6},
        AssemblerCase{"CloseAfterLoneCr", {"ab\r"}, true, kBig, {"ab\r"}, State::Ended, 3},
        AssemblerCase{"WaitsForMore", {"ab\r\ncd"}, false, kBig, {"ab"}, State::Reading, 6},
        AssemblerCase{
            "ExactlyTheLimitEndsNormally", {"ab\r\n\r\n"}, false, 6, {"ab"}, State::Ended, 6},
        AssemblerCase{"LimitThenCloseEndsNormally", {"abcd"}, true, 4, {"abcd"}, State::Ended, 4},
        AssemblerCase{
            "LineBeyondLimitIsCut", {"abcdefghij"}, false, 8, {"abcdefgh"}, State::Cut, 8},
        AssemblerCase{
            "ByteBeyondLimitInNextChunkCuts", {"ab\r\n", "x"}, false, 4, {"ab"}, State::Cut, 4},
        AssemblerCase{
            "CutBetweenCrAndLf", {"ab\r\ncd\r\n"}, false, 7, {"ab", "cd\r"}, State::Cut, 7}),
    [](const auto& row) { return std::string(row.param.name); });

// The shipped bound, written out: the other tests take it from the constant.
TEST(MessageAssembler, ByDefaultAMessageIsCutAfterOneMebibyte) {
    MessageAssembler assembler;
    const std::string mebibyte(1024 * 1024, 'x');
    // Exactly one mebibyte is all accepted and the state is still Reading; only the next byte is
    // refused, and it sets Cut.
    ASSERT_EQ(assembler.feed(mebibyte), mebibyte.size());
    EXPECT_EQ(assembler.state(), State::Reading);
    EXPECT_EQ(assembler.feed("y"), 0u);
    EXPECT_EQ(assembler.state(), State::Cut);
    const std::vector<std::string> lines = assembler.takeLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines.front(), mebibyte);
}

TEST(MessageAssembler, ReadsNothingOnceEnded) {
    MessageAssembler assembler;
    // The lone CRLF is an empty line and ends the message at once; later feeds read nothing, and
    // end of stream gives no line.
    ASSERT_EQ(assembler.feed("\r\n"), 2u);
    EXPECT_EQ(assembler.feed("more\r\n"), 0u);
    assembler.endOfStream();
    EXPECT_TRUE(assembler.takeLines().empty());
    EXPECT_EQ(assembler.state(), State::Ended);
}

TEST(LineReader, FlushGivesTheUnfinishedLineOnce) {
    LineReader reader;
    // The s suffix keeps the literal to its four bytes without the closing NUL; a line comes out
    // only at an LF.
    for (const char byte : "x\r\ny"s) {
        const auto line = reader.put(byte);
        EXPECT_EQ(line.has_value(), byte == '\n');
    }
    EXPECT_EQ(reader.flush(), "y");
    EXPECT_EQ(reader.flush(), "");
}

struct EncodeCase {
    const char* name;
    friend void PrintTo(const EncodeCase& row, std::ostream* out) { *out << row.name; }
    std::u16string text;
    std::string bytes;
};

class EncodeMessageTest : public ::testing::TestWithParam<EncodeCase> {};

TEST_P(EncodeMessageTest, GivesTheWireBytes) {
    EXPECT_EQ(encodeMessage(GetParam().text), GetParam().bytes);
}

// Each piece of the text between LFs is sent followed by CRLF. A trailing LF therefore yields a
// final empty line that ends the message, and empty text is just that empty line. A character
// outside Windows-1252 becomes a question mark.
INSTANTIATE_TEST_SUITE_P(
    Texts, EncodeMessageTest,
    ::testing::Values(EncodeCase{"UntouchedMemo", u"\n", "\r\n\r\n"},
                      EncodeCase{"TwoLinesAboveStoredEmptyLine", u"ab\ncd\n", "ab\r\ncd\r\n\r\n"},
                      EncodeCase{"TextBelowStoredEmptyLine", u"\nbelow", "\r\nbelow\r\n"},
                      EncodeCase{"EmptyText", u"", "\r\n"},
                      EncodeCase{"Windows1252Bytes", u"\u00e9\u20ac\u0160", "\xE9\x80\x8A\r\n"},
                      EncodeCase{"UnmappableBecomesQuestionMark", u"\u03a9", "?\r\n"}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(DecodeLine, MapsEveryByteThroughWindows1252) {
    // The NUL in the middle survives, so decoding goes by length, not by a terminator.
    EXPECT_EQ(decodeLine("\xE9\x80\x8A"), u"\u00e9\u20ac\u0160");
    EXPECT_EQ(decodeLine("a\0b"s), u"a\0b"s);
}

}  // namespace
}  // namespace blinkora
