// Two copies of the program on one machine: a message typed into the first one's network
// window reaches the second, which shows it and plays it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include "e2e_fixture.h"
#include "poll.h"
#include "tests/support/again_if_disturbed.h"

namespace blinkora::e2e {
namespace {

using std::chrono::seconds;

// A TCP port above 1024 that nothing listens on now: one the system hands out.
int freePort() {
    const int probe = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    socklen_t length = sizeof address;
    ::bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(probe);
    return ntohs(address.sin_port);
}

// Whether some socket of this machine listens on the TCP port (seen from outside the program,
// in the kernel's table).
bool listening(int port) {
    std::ifstream table("/proc/net/tcp");
    std::string line;
    std::getline(table, line);  // the header
    while (std::getline(table, line)) {
        std::istringstream fields(line);
        std::string slot, local, remote, state;
        fields >> slot >> local >> remote >> state;
        if (state == "0A" && std::stoi(local.substr(local.find(':') + 1), nullptr, 16) == port) {
            return true;
        }
    }
    return false;
}

// What the receiving copy showed and played of a message typed into another copy.
struct Delivery {
    std::vector<Edge> edges;
    Decoded decoded;
    double sentMs = 0;
    std::string shown;
};

class NetworkTest : public EndToEndTest {
protected:
    // "AutoPlay:" is checked with the receiver: playback starts one second after the message
    // arrived, at the Speed and Space the fields hold at start.
    static Keying keying() { return Keying::forFields(6, 6); }
    static double firstMarkMs() { return 1000 + keying().kjoreMs + keying().unitMs; }

    // Sends the message from a new copy to another new copy and watches the receiving lamp.
    Delivery sendBetweenTwoCopies(const std::string& message) {
        const ProgramCopy& receiving = startCopy();
        const int port = freePort();
        openNetworkWindow(receiving).switchReceiverOn(port);
        EXPECT_TRUE(pollUntil([&] { return listening(port); }, seconds(5)))
            << "the receiver does not listen on port " << port;
        if (HasFailure()) {
            return {};
        }
        // The sending copy's windows open where the receiving copy's lamp window is; its lamp
        // window is moved aside so that the receiving lamp stays in sight.
        const ProgramCopy& sending = startCopy();
        person_.moveWindow(sending.lampWindow(), Point{300, 95});
        const NetworkWindow network = openNetworkWindow(sending);
        network.prepareMessage("127.0.0.1", port, message);
        const ScreenWatch& lamp = watch({receiving.lampCentre()});
        Delivery run;
        run.sentMs = lamp.nowMs();
        network.pressSend();

        run.edges = edgesAfterMarks(lamp, 0, markCount(message), seconds(20));
        run.decoded = decodeLamp(run.edges, keying());
        person_.raiseWindow(receiving.lampWindow());
        run.shown = openControlPanel(receiving).copyText();
        return run;
    }

    // Whether the first mark lit later than the auto-start allows, with room for the two copies
    // to hand the message on.
    static bool startedLate(const Delivery& run) {
        return run.edges.empty() ||
               run.edges.front().ms - run.edges.front().spreadMs - run.sentMs > firstMarkMs() + 400;
    }
};

TEST_F(NetworkTest, MessageSentFromOneCopyIsShownAndPlayedByTheOther) {
    // A busy machine may hold up a change of the lamp, which the decoder flags, or the message
    // on its way; a delivery so disturbed is made again between two new copies.
    const Delivery run = test::againIfDisturbed(
        [&] { return sendBetweenTwoCopies("hi"); },
        [](const Delivery& d) { return d.decoded.inDoubt("hi") || startedLate(d); });
    ASSERT_FALSE(HasFailure());
    EXPECT_EQ(run.decoded.text, "hi");
    EXPECT_THAT(run.decoded.faults, testing::IsEmpty());
    ASSERT_FALSE(run.edges.empty());
    // Never before its time, however fast the machine.
    EXPECT_GT(run.edges.front().ms - run.sentMs, firstMarkMs() - kEdgeToleranceMs);
    EXPECT_FALSE(startedLate(run))
        << "first mark " << run.edges.front().ms - run.sentMs << " ms after Send";
    EXPECT_EQ(run.shown, "hi");
}

}  // namespace
}  // namespace blinkora::e2e
