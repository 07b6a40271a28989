/*
 * Checks that MessageSerializer turns begin, append and finish events from several connections, in
 * any interleaving, into sink calls where each message comes out whole and in the order its
 * connection began. Each row replays its events on one serializer over a RecordingSink and
 * compares the recorded calls, which read "clear" for a begun message, "+line" for each appended
 * line and "-final" for a finish. A further test feeds events from inside a sink callback, as a
 * nested event loop would, and expects the same whole, ordered output.
 */
#include "network/message_serializer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/network/recording_sink.h"

namespace blinkora {
namespace {

using testing::RecordingSink;

// One event from a worker: 'b' begin, 'a' append (with a line), 'f' finish.
struct Event {
    // 'b', 'a' or anything else, which the switch below treats as a finish.
    char kind;
    MessageSerializer::ConnectionId id;
    // Defaults to empty for begin and finish events, which ignore it.
    const char* line = "";
};

struct SerializerCase {
    const char* name;
    friend void PrintTo(const SerializerCase& row, std::ostream* out) { *out << row.name; }
    std::vector<Event> events;
    QStringList calls;
};

class MessageSerializerTest : public ::testing::TestWithParam<SerializerCase> {};

TEST_P(MessageSerializerTest, AppliesEachMessageWhole) {
    RecordingSink sink;
    MessageSerializer serializer(sink);
    for (const Event& event : GetParam().events) {
        switch (event.kind) {
            case 'b':
                serializer.begin(event.id);
                break;
            case 'a':
                serializer.append(event.id, QString::fromLatin1(event.line));
                break;
            default:
                serializer.finish(event.id);
        }
    }
    // The whole call list is compared, so a reordered or split message fails as surely as a lost
    // line.
    EXPECT_EQ(sink.calls, GetParam().calls);
}

INSTANTIATE_TEST_SUITE_P(
    Orders, MessageSerializerTest,
    ::testing::Values(
        SerializerCase{"OneMessageAsItArrives",
                       {{'b', 1}, {'a', 1, "ab"}, {'a', 1, "cd"}, {'f', 1}},
                       {"clear", "+ab", "+cd", "-final"}},
        SerializerCase{"ClosedWithoutData", {{'b', 1}, {'f', 1}}, {"clear", "-final"}},
        SerializerCase{"OpenMessageClearsAtOnce", {{'b', 1}}, {"clear"}},
        SerializerCase{"SecondHeldUntilFirstEnds",
                       {{'b', 1},
                        {'b', 2},
                        {'a', 2, "x"},
                        {'a', 1, "a"},
                        {'a', 2, "y"},
                        {'f', 2},
                        {'a', 1, "b"},
                        {'f', 1}},
                       {"clear", "+a", "+b", "-final", "clear", "+x", "+y", "-final"}},
        SerializerCase{"SecondUnfinishedShowsWhatItHas",
                       {{'b', 1}, {'b', 2}, {'a', 2, "x"}, {'f', 1}},
                       {"clear", "-final", "clear", "+x"}},
        SerializerCase{"ThreeInAcceptOrder",
                       {{'b', 1},
                        {'b', 2},
                        {'b', 3},
                        {'a', 3, "z"},
                        {'f', 3},
                        {'a', 2, "y"},
                        {'f', 2},
                        {'f', 1}},
                       {"clear", "-final", "clear", "+y", "-final", "clear", "+z", "-final"}},
        SerializerCase{"UnknownIdsIgnored",
                       {{'a', 7, "stray"}, {'f', 7}, {'b', 1}, {'a', 1, "ok"}, {'f', 1}},
                       {"clear", "+ok", "-final"}}),
    [](const auto& row) { return std::string(row.param.name); });

// A change handler that runs a nested event loop can see further changes delivered while it
// runs; they must still come out in order and whole.
TEST(MessageSerializer, ChangesArrivingInsideASinkCallKeepTheirOrder) {
    // The handler below runs when "+a" is recorded, that is, while the serializer is still inside
    // the sink call for message 1.
    RecordingSink sink;
    MessageSerializer serializer(sink);
    sink.onAppend = [&](const QString& line) {
        if (line == QStringLiteral("a")) {
            serializer.append(1, QStringLiteral("b"));
            serializer.begin(2);
            serializer.append(2, QStringLiteral("x"));
            // Ends message 1 from inside the handler; "+b" and "-final" must still follow "+a",
            // and message 2, begun meanwhile, must wait its turn.
            serializer.finish(1);
        }
    };
    serializer.begin(1);
    serializer.append(1, QStringLiteral("a"));
    // Message 2 was begun and given "x" inside the handler; this finish completes it, giving the
    // last "clear", "+x" and "-final".
    serializer.finish(2);
    EXPECT_EQ(sink.calls, QStringList({"clear", "+a", "+b", "-final", "clear", "+x", "-final"}));
}

}  // namespace
}  // namespace blinkora
