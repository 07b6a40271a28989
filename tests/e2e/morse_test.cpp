// The decoder that reads the lamp back: it must find the text in exact timing, and tell a
// program that keeps the wrong time from a busy machine that held up one change.
#include "morse.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ostream>

namespace blinkora::e2e {
namespace {

using testing::IsEmpty;
using testing::SizeIs;

const Keying kKeying = Keying::forFields(12, 8);  // unit 59, step 200, word pause 150

// Lamp changes as the program times them. Marks are written '.', '-' and '#' (error mark);
// '/' separates letters, ' ' words.
std::vector<Edge> timed(const std::string& marks) {
    const double u = kKeying.unitMs;
    std::vector<Edge> edges;
    double at = 0;
    double gap = 0;   // before the next mark
    char before = 0;  // the mark before it in the same letter
    for (const char c : marks) {
        if (c == '/' || c == ' ') {
            gap = 2 * u + kKeying.kjoreMs;
            gap += c == ' ' ? kKeying.kjoreMs + kKeying.wordPauseMs : 0;
            before = 0;
            continue;
        }
        if (before != 0) {
            gap = before == c ? u : 2 * u;
        }
        at += gap;
        edges.push_back(Edge{at, true});
        at += 2 * u * (c == '.' ? 1 : c == '-' ? 3 : 6);
        edges.push_back(Edge{at, false});
        before = c;
    }
    return edges;
}

struct Case {
    const char* name;
    std::string marks;
    std::string text;
    friend void PrintTo(const Case& row, std::ostream* out) { *out << row.name; }
};

class DecodeTest : public testing::TestWithParam<Case> {};

TEST_P(DecodeTest, ReadsTheTextFromExactTiming) {
    const Decoded decoded = decode(timed(GetParam().marks), kKeying, 30);
    EXPECT_EQ(decoded.text, GetParam().text);
    EXPECT_THAT(decoded.faults, IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Texts, DecodeTest,
                         testing::Values(Case{"Letter", ".-", "a"},
                                         Case{"Word", ".--./.-/.-./../...", "paris"},
                                         Case{"TwoWords", "-.-/-.- --.-", "kk q"},
                                         Case{"ErrorMark", "#/.", "#e"},
                                         Case{"NoCharacter", "......./.", "?e"}),
                         [](const auto& row) { return row.param.name; });

TEST(DecodeFaultTest, LengthOffItsKindIsAFault) {
    std::vector<Edge> edges = timed(".-");
    edges[1].ms += 31;  // the dot lit too long, the gap after it too short
    const Decoded decoded = decode(edges, kKeying, 30);
    EXPECT_THAT(decoded.faults, SizeIs(2));
    EXPECT_THAT(decoded.outliers, SizeIs(2));
}

// The observer may have been kept from looking: an edge seen late but possibly in time is
// no fault of the program.
TEST(DecodeFaultTest, EdgeSeenLateWithinItsSpreadIsInTime) {
    std::vector<Edge> edges = timed(".-");
    edges[1].ms += 31;
    edges[1].spreadMs = 31;
    const Decoded decoded = decode(edges, kKeying, 30);
    EXPECT_THAT(decoded.faults, IsEmpty());
    EXPECT_THAT(decoded.outliers, IsEmpty());
}

TEST(DecodeFaultTest, GapThatDoesNotFitItsMarksIsAFault) {
    std::vector<Edge> edges = timed("..");
    edges[2].ms += kKeying.unitMs;  // two dots of one run a run's gap apart
    edges[3].ms += kKeying.unitMs;
    EXPECT_THAT(decode(edges, kKeying, 30).faults, SizeIs(1));
}

// A busy machine holds up one change of the lamp: the program catches up at the next one.
TEST(DecodeFaultTest, OneChangeHeldUpIsAnOutlierOnly) {
    std::vector<Edge> edges = timed(".--./.-/.-./../...");
    edges[1].ms += 70;
    const Decoded decoded = decode(edges, kKeying, 30);
    EXPECT_EQ(decoded.text, "paris");
    EXPECT_THAT(decoded.faults, IsEmpty());
    EXPECT_THAT(decoded.outliers, SizeIs(2));
}

TEST(DecodeFaultTest, KindMostlyOffItsLengthIsAFault) {
    std::vector<Edge> edges = timed("-/-/.");
    for (const std::size_t end : {1, 3}) {
        edges[end].ms += 40;  // both dashes too long
    }
    EXPECT_THAT(decode(edges, kKeying, 30).faults,
                testing::Contains(testing::HasSubstr("the dash lasts 354 ms")));
}

TEST(DecodeFaultTest, LampLeftLitIsReported) {
    std::vector<Edge> edges = timed(".");
    edges.pop_back();
    EXPECT_THAT(decode(edges, kKeying, 30).faults, SizeIs(1));
}

// A reading is made again only when a change held up by the machine can explain what is wrong
// with it; a wrong reading of exact timing is the program's fault.
struct DoubtCase {
    const char* name;
    std::string marks;
    std::vector<std::size_t> heldUp;  // edges seen late
    double lateMs;
    std::string played;
    bool inDoubt;
    friend void PrintTo(const DoubtCase& row, std::ostream* out) { *out << row.name; }
};

class DoubtTest : public testing::TestWithParam<DoubtCase> {};

TEST_P(DoubtTest, OnlyAHeldUpChangeCastsDoubt) {
    std::vector<Edge> edges = timed(GetParam().marks);
    for (const std::size_t edge : GetParam().heldUp) {
        edges[edge].ms += GetParam().lateMs;
    }
    EXPECT_EQ(decode(edges, kKeying, 30).inDoubt(GetParam().played), GetParam().inDoubt);
}

INSTANTIATE_TEST_SUITE_P(
    Readings, DoubtTest,
    testing::Values(DoubtCase{"ExactAndRight", ".-", {}, 0, "a", false},
                    DoubtCase{"HeldUpButRight", ".--./.-", {1}, 70, "pa", false},
                    DoubtCase{"HeldUpGapSplitsALetter", "..", {2, 3}, 140, "i", true},
                    DoubtCase{"HeldUpMarkReadsWrong", ".", {1}, 140, "e", true},
                    DoubtCase{"ExactButWrong", "..", {}, 0, "e", false}),
    [](const auto& row) { return row.param.name; });

TEST(MarkCountTest, CountsTheMarksOfLettersAndDigits) {
    EXPECT_EQ(markCount("paris ok"), 4 + 2 + 3 + 2 + 3 + 3 + 3);
    EXPECT_EQ(markCount("0"), 5);
}

}  // namespace
}  // namespace blinkora::e2e
