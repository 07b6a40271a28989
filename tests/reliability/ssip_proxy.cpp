/*
 * Relays speech-dispatcher's protocol between clients and the real service over Unix sockets, and
 * cuts one connection off at a chosen reply. The constructor binds the proxy socket and starts
 * run() on its own thread. run() polls the listener and both ends of every connection, and pairs
 * each accepted client with a new connection to the service. Client bytes pass on as they arrive,
 * and the proxy notes whether a chunk opens with a speech command. Service bytes go through
 * forwardFromService line by line, where a counter of queued-message replies decides when to hold
 * the pair and run the action.
 */
#include "tests/reliability/ssip_proxy.h"

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>
#include <list>
#include <vector>

namespace blinkora::testing {
namespace {

// Copies at most sizeof(sun_path) - 1 bytes, so the zeroed last byte always ends the path.
sockaddr_un addressOf(const std::string& path) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path.c_str(), sizeof(address.sun_path) - 1);
    return address;
}

// A pair whose service end is negative is still polled, which poll ignores for that entry, and its
// first forwarded client chunk fails and closes it.
int connectTo(const std::string& path) {
    const int descriptor = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const sockaddr_un address = addressOf(path);
    if (descriptor >= 0 &&
        ::connect(descriptor, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0) {
        ::close(descriptor);
        return -1;
    }
    return descriptor;
}

// Loops over partial sends until all bytes are out; MSG_NOSIGNAL turns a vanished peer into a
// failed return instead of SIGPIPE, and a zero or negative send gives false.
bool sendAll(int descriptor, const char* data, std::size_t length) {
    while (length > 0) {
        const ssize_t sent = ::send(descriptor, data, length, MSG_NOSIGNAL);
        if (sent <= 0) {
            return false;
        }
        data += sent;
        length -= static_cast<std::size_t>(sent);
    }
    return true;
}

}  // namespace

struct SsipProxy::Pair {
    int client;
    int service;
    bool spoke = false;  // the client sent its speech command (SPEAK or CHAR)
    bool held = false;   // nothing more passes to the client
    bool open = true;
    // Bytes of a service line not yet ended by a newline, kept across recv calls.
    std::string serviceLine;
};

SsipProxy::SsipProxy(const std::string& serviceSocket, int atSpeechCommand,
                     std::function<void()> action)
    : service_(serviceSocket),
      path_(serviceSocket + ".proxy"),
      target_(atSpeechCommand),
      action_(std::move(action)) {
    ::unlink(path_.c_str());
    listener_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const sockaddr_un address = addressOf(path_);
    // listen runs only after a successful bind; otherwise no client can connect.
    if (::bind(listener_, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0) {
        ::listen(listener_, 8);
    }
    // Started last, once every member that run() reads is set.
    thread_ = std::thread([this] { run(); });
}

SsipProxy::~SsipProxy() {
    // run() checks stop_ at the top of each pass, and poll's 20 ms time-out bounds a pass, so join
    // returns soon.
    stop_ = true;
    thread_.join();
    ::close(listener_);
    ::unlink(path_.c_str());
}

void SsipProxy::run() {
    std::list<Pair> pairs;
    char buffer[4096];
    while (!stop_) {
        // Rebuilt each pass in list order, listener first, then client and service of each pair;
        // the loop below walks the same order two entries at a time.
        std::vector<pollfd> watched{{listener_, POLLIN, 0}};
        for (const Pair& pair : pairs) {
            watched.push_back({pair.client, POLLIN, 0});
            watched.push_back({pair.service, POLLIN, 0});
        }
        // Nothing ready within 20 ms, or an error: go round and check stop_ again.
        if (::poll(watched.data(), watched.size(), 20) <= 0) {
            continue;
        }
        if ((watched[0].revents & POLLIN) != 0) {
            const int client = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
            if (client >= 0) {
                // Appended after watched was built, so it has no entries this pass; the size check
                // below stops before reaching it.
                pairs.push_back(Pair{client, connectTo(service_), false, false, true, {}});
            }
        }
        std::size_t index = 1;
        for (Pair& pair : pairs) {
            if (index >= watched.size()) {
                break;
            }
            // Any revents, hang-up and error included, leads to a recv, whose zero or negative
            // result closes the pair.
            const short fromClient = watched[index++].revents;
            const short fromService = watched[index++].revents;
            if (fromClient != 0) {
                const ssize_t got = ::recv(pair.client, buffer, sizeof(buffer), 0);
                const std::string_view text(buffer, got > 0 ? static_cast<std::size_t>(got) : 0);
                // Only a chunk that begins with the command counts; once set, the flag stays for
                // the pair's life.
                pair.spoke = pair.spoke || text.starts_with("SPEAK") || text.starts_with("CHAR ");
                if (got <= 0 || !sendAll(pair.service, buffer, text.size())) {
                    pair.open = false;
                }
            }
            if (fromService != 0) {
                forwardFromService(pair);
            }
        }
        // Closing and erasing after the forwarding loop keeps that loop's iteration and watched
        // indices in step.
        for (auto it = pairs.begin(); it != pairs.end();) {
            if (it->open) {
                ++it;
                continue;
            }
            ::close(it->client);
            ::close(it->service);
            it = pairs.erase(it);
        }
    }
    for (const Pair& pair : pairs) {
        ::close(pair.client);
        ::close(pair.service);
    }
}

// Passes the service's bytes on line by line, so that nothing after the reply that queued the
// watched message reaches the client.
void SsipProxy::forwardFromService(Pair& pair) {
    char buffer[4096];
    const ssize_t got = ::recv(pair.service, buffer, sizeof(buffer), 0);
    if (got <= 0) {
        pair.open = false;
        return;
    }
    // Once the pair is held, the rest of this chunk is dropped, and later chunks are read and
    // dropped the same way until the service closes and the pair closes with it.
    for (ssize_t i = 0; i < got && !pair.held; ++i) {
        pair.serviceLine += buffer[i];
        if (buffer[i] != '\n') {
            continue;
        }
        // Moving out and then clearing leaves serviceLine empty for the next line, whatever state
        // the move left it in.
        const std::string line = std::move(pair.serviceLine);
        pair.serviceLine.clear();
        if (!sendAll(pair.client, line.data(), line.size())) {
            pair.open = false;
            return;
        }
        // "225 OK MESSAGE QUEUED" ends the reply to a speech command.
        if (pair.spoke && line.starts_with("225 ") && ++speechCommands_ == target_) {
            pair.held = true;
            action_();
            acted_ = true;
        }
    }
}

}  // namespace blinkora::testing
