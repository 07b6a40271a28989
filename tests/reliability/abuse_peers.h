#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <thread>

namespace blinkora::testing {

// What the hostile peers did, added up across their threads.
struct AbuseFigures {
    std::atomic<int> connections{0};        // connections the receiver's system accepted
    std::atomic<int> failedConnections{0};  // refused, or not accepted before the deadline
    std::atomic<std::int64_t> bytesSent{0};
    std::atomic<int> idleClosedByReceiver{0};       // idle peers the receiver let go
    std::atomic<int> slowMessagesDelivered{0};      // slow peers whose every byte went out
    std::atomic<std::int64_t> endlessBytesSent{0};  // of the endless stream
    std::atomic<int> endlessEndError{0};            // errno of the send that ended it, if any
};

// How the crowd behaves. Every peer talks to 127.0.0.1 only and gives up by the deadline.
struct AbusePlan {
    std::uint16_t port = 0;
    int bursts = 4;
    int connectionsPerBurst = 100;
    int randomPeers = 20;
    int randomBytesEach = 64 * 1024;
    int resetPeers = 30;
    int slowPeers = 2;
    int unreadingPeers = 5;
    int idlePeers = 10;
    std::int64_t endlessBytes = std::int64_t{50} << 20;
    // The idle limit the test gives the receiver, instead of its 30 s.
    std::chrono::milliseconds idleLimit{2000};
    std::chrono::seconds deadline{45};
};

// Runs the hostile peers: the idle ones until the receiver has let them go, then the bursts,
// then every other kind at once, each kind on a thread of its own with plain blocking or
// non-blocking sockets, so that the interface thread of the program under test only has to
// serve. Returns at once; the peers end by themselves by the plan's deadline.
class AbuseCrowd {
public:
    AbuseCrowd(const AbusePlan& plan, AbuseFigures& figures);
    ~AbuseCrowd();  // waits for every peer
    AbuseCrowd(const AbuseCrowd&) = delete;
    AbuseCrowd& operator=(const AbuseCrowd&) = delete;

    bool finished() const { return finished_; }

private:
    std::atomic<bool> finished_{false};
    std::thread thread_;
};

}  // namespace blinkora::testing
