#pragma once

#include <sys/un.h>

#include <atomic>
#include <functional>
#include <string>
#include <thread>

namespace blinkora::testing {

// Stands between speech-dispatcher's clients and the service on a Unix socket of its own and
// passes every byte both ways, so that a test can act on what the service says rather than on
// when it says it. At the service's reply to the n-th connection's speech command (the message
// is queued: from then on the service is speaking), the proxy calls the test's action, passes
// nothing more from the service to that client (an end of speech never reaches it) and closes
// the client's end once the service has closed its own.
//
// Runs one thread of its own from construction to destruction; the action runs on it.
class SsipProxy {
public:
    // serviceSocket: the service's socket path; listens on serviceSocket + ".proxy".
    SsipProxy(const std::string& serviceSocket, int atSpeechCommand, std::function<void()> action);
    ~SsipProxy();
    SsipProxy(const SsipProxy&) = delete;
    SsipProxy& operator=(const SsipProxy&) = delete;

    const std::string& socketPath() const { return path_; }
    // Whether the action has run.
    bool acted() const { return acted_; }

private:
    struct Pair;
    void run();
    void forwardFromService(Pair& pair);

    std::string service_;
    std::string path_;
    int listener_ = -1;
    int target_;
    int speechCommands_ = 0;
    std::function<void()> action_;
    std::atomic<bool> acted_{false};
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

}  // namespace blinkora::testing
