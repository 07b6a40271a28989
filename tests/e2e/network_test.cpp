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

TEST_F(EndToEndTest, MessageSentFromOneCopyIsShownAndPlayedByTheOther) {
    const ProgramCopy& receiving = startCopy();
    const int port = freePort();
    openNetworkWindow(receiving).switchReceiverOn(port);
    ASSERT_TRUE(pollUntil([&] { return listening(port); }, seconds(5)))
        << "the receiver does not listen on port " << port;

    // The sending copy's windows open where the receiving copy's lamp window is; its lamp
    // window is moved aside so that the receiving lamp stays in sight.
    const ProgramCopy& sending = startCopy();
    person_.moveWindow(sending.lampWindow(), Point{300, 95});
    const NetworkWindow network = openNetworkWindow(sending);
    network.prepareMessage("127.0.0.1", port, "hi");
    const ScreenWatch& lamp = watch({receiving.lampCentre()});
    const double sentMs = lamp.nowMs();
    network.pressSend();

    // "AutoPlay:" is checked with the receiver: playback starts one second after the message
    // arrived, at the Speed and Space the fields hold at start.
    const Keying keying = Keying::forFields(6, 6);
    const std::vector<Edge> edges = edgesAfterMarks(lamp, 0, markCount("hi"), seconds(20));
    const Decoded decoded = decodeLamp(edges, keying);
    EXPECT_EQ(decoded.text, "hi");
    EXPECT_THAT(decoded.faults, testing::IsEmpty());
    ASSERT_FALSE(edges.empty());
    const double firstMarkMs = 1000 + keying.kjoreMs + keying.unitMs;
    EXPECT_GT(edges.front().ms - sentMs, firstMarkMs - kEdgeToleranceMs);
    EXPECT_LT(edges.front().ms - edges.front().spreadMs - sentMs, firstMarkMs + 400);

    person_.raiseWindow(receiving.lampWindow());
    EXPECT_EQ(openControlPanel(receiving).copyText(), "hi");
}

}  // namespace
}  // namespace blinkora::e2e
