#include "tests/reliability/abuse_peers.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <random>
#include <string>
#include <string_view>
#include <utility>

#include "tests/reliability/process_figures.h"

namespace blinkora::testing {
namespace {

using SteadyClock = std::chrono::steady_clock;
using Deadline = SteadyClock::time_point;
using namespace std::chrono_literals;
using namespace std::string_literals;

// One connection's descriptor, closed with the object.
class Socket {
public:
    explicit Socket(int fd = -1) : fd_(fd) {}
    Socket(Socket&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    Socket& operator=(Socket&& other) noexcept {
        std::swap(fd_, other.fd_);
        return *this;
    }
    ~Socket() { close(); }
    int fd() const { return fd_; }
    void close() {
        if (fd_ >= 0) {
            ::close(std::exchange(fd_, -1));
        }
    }
    // Closes with a reset (RST) instead of an orderly end: whatever is unsent is dropped.
    void reset() {
        const linger abort{1, 0};
        ::setsockopt(fd_, SOL_SOCKET, SO_LINGER, &abort, sizeof abort);
        close();
    }

private:
    int fd_;
};

sockaddr_in loopback(std::uint16_t port) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return address;
}

// A blocking connection whose connect, sends and receives each give up after `patience`;
// an invalid socket when it was refused or not accepted in time. While the receiver's listen
// queue is full the system retries a connection after 1, 3, 7, 15 s.
Socket connectTo(std::uint16_t port, AbuseFigures& figures, std::chrono::seconds patience = 20s) {
    Socket socket(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
    const timeval limit{static_cast<time_t>(patience.count()), 0};
    ::setsockopt(socket.fd(), SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit);
    ::setsockopt(socket.fd(), SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
    const sockaddr_in address = loopback(port);
    if (::connect(socket.fd(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        ++figures.failedConnections;
        return Socket();
    }
    ++figures.connections;
    return socket;
}

// Sends until everything went, the receiver went away or the send timed out; returns how many
// bytes the system took.
std::int64_t sendAll(const Socket& socket, std::string_view bytes, AbuseFigures& figures) {
    std::int64_t sent = 0;
    while (sent < static_cast<std::int64_t>(bytes.size())) {
        const ssize_t n =
            ::send(socket.fd(), bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            break;
        }
        sent += n;
    }
    figures.bytesSent += sent;
    return sent;
}

// Waits, without reading, until the receiver has closed the connection; false at the deadline.
bool closedByReceiver(const Socket& socket, Deadline deadline) {
    while (socket.fd() >= 0 && SteadyClock::now() < deadline) {
        pollfd watched{socket.fd(), POLLRDHUP, 0};
        if (::poll(&watched, 1, 50) > 0) {
            return true;
        }
    }
    return false;
}

// The n-th connection of a burst: a message, nothing, an unended line, CR without LF and NUL
// bytes, or a message ended by a reset.
std::string burstMessage(int burst, int n) {
    const std::string tag = std::to_string(burst) + "." + std::to_string(n);
    switch (n % 5) {
        case 0:
            return "burst " + tag + "\r\n\r\n";
        case 1:
            return {};
        case 2:
            return "partial " + tag;
        case 3:
            return "cr\rwithout\rlf\0nul\0"s + tag + "\r\n\r\n";
        default:
            return "reset " + tag + "\r\n";
    }
}

// Opens a burst's connections all at once (non-blocking); each one that connects gets its
// bytes and is closed at once.
void burst(const AbusePlan& plan, int number, Deadline deadline, AbuseFigures& figures) {
    std::vector<std::pair<Socket, int>> pending;
    for (int n = 0; n < plan.connectionsPerBurst; ++n) {
        Socket socket(::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
        const sockaddr_in address = loopback(plan.port);
        if (::connect(socket.fd(), reinterpret_cast<const sockaddr*>(&address), sizeof address) ==
                0 ||
            errno == EINPROGRESS) {
            pending.emplace_back(std::move(socket), n);
        } else {
            ++figures.failedConnections;
        }
    }
    while (!pending.empty() && SteadyClock::now() < deadline) {
        std::vector<pollfd> watched;
        for (const auto& [socket, n] : pending) {
            watched.push_back({socket.fd(), POLLOUT, 0});
        }
        ::poll(watched.data(), watched.size(), 50);
        for (std::size_t i = watched.size(); i-- > 0;) {
            if (watched[i].revents == 0) {
                continue;
            }
            auto& [socket, n] = pending[i];
            int error = 0;
            socklen_t length = sizeof error;
            ::getsockopt(socket.fd(), SOL_SOCKET, SO_ERROR, &error, &length);
            if (error == 0) {
                ++figures.connections;
                sendAll(socket, burstMessage(number, n), figures);
                n % 5 == 4 ? socket.reset() : socket.close();
            } else {
                ++figures.failedConnections;
            }
            pending.erase(pending.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
    figures.failedConnections += static_cast<int>(pending.size());
}

void randomPeers(const AbusePlan& plan, Deadline deadline, AbuseFigures& figures) {
    std::mt19937 random(20240607);
    std::string bytes(static_cast<std::size_t>(plan.randomBytesEach), '\0');
    for (int n = 0; n < plan.randomPeers && SteadyClock::now() < deadline; ++n) {
        for (char& byte : bytes) {
            byte = static_cast<char>(random() & 0xFF);
        }
        Socket socket = connectTo(plan.port, figures);
        sendAll(socket, bytes, figures);
        n % 2 == 0 ? socket.reset() : socket.close();
    }
}

void resetPeers(const AbusePlan& plan, Deadline deadline, AbuseFigures& figures) {
    for (int n = 0; n < plan.resetPeers && SteadyClock::now() < deadline; ++n) {
        Socket socket = connectTo(plan.port, figures);
        sendAll(socket, "reset\r\nin the mid", figures);
        socket.reset();
    }
}

// One byte a second; delivered when every byte went out and the receiver then closed the
// connection, as it does after the ending empty line.
void slowPeer(const AbusePlan& plan, int number, Deadline deadline, AbuseFigures& figures) {
    const std::string message = "slow " + std::to_string(number) + "\r\n\r\n";
    Socket socket = connectTo(plan.port, figures);
    std::size_t sent = 0;
    for (; sent < message.size() && SteadyClock::now() < deadline; ++sent) {
        if (sent > 0) {
            std::this_thread::sleep_for(1s);
        }
        if (sendAll(socket, std::string_view(message).substr(sent, 1), figures) != 1) {
            break;
        }
    }
    if (sent == message.size() && closedByReceiver(socket, deadline)) {
        ++figures.slowMessagesDelivered;
    }
}

// A whole message followed by bytes the receiver never reads; the peer reads nothing either.
void unreadingPeers(const AbusePlan& plan, Deadline deadline, AbuseFigures& figures) {
    std::vector<Socket> sockets;
    const std::string tail(200 * 1024, 'u');
    for (int n = 0; n < plan.unreadingPeers; ++n) {
        sockets.push_back(connectTo(plan.port, figures));
        sendAll(sockets.back(), "unread " + std::to_string(n) + "\r\n\r\n" + tail, figures);
    }
    for (const Socket& socket : sockets) {
        closedByReceiver(socket, deadline);
    }
}

// Ten peers that connect and send nothing, until the receiver lets them go (its idle limit).
void idlePeers(const AbusePlan& plan, Deadline deadline, AbuseFigures& figures) {
    std::vector<Socket> sockets;
    for (int n = 0; n < plan.idlePeers; ++n) {
        sockets.push_back(connectTo(plan.port, figures));
    }
    for (const Socket& socket : sockets) {
        if (socket.fd() >= 0 && closedByReceiver(socket, deadline)) {
            ++figures.idleClosedByReceiver;
        }
    }
}

void endlessPeer(const AbusePlan& plan, Deadline deadline, AbuseFigures& figures) {
    const std::string chunk(64 * 1024, 'z');
    Socket socket = connectTo(plan.port, figures);
    std::int64_t total = 0;
    while (total < plan.endlessBytes && SteadyClock::now() < deadline) {
        errno = 0;
        const std::int64_t sent = sendAll(socket, chunk, figures);
        total += sent;
        if (sent < static_cast<std::int64_t>(chunk.size())) {
            figures.endlessEndError = errno;
            break;
        }
    }
    figures.endlessBytesSent = total;
}

// Until the system has handed the receiver every connection it took, and the receiver has
// served them all.
void waitUntilQuiet(std::uint16_t port, Deadline deadline) {
    while (pendingConnections(port) > 0 && SteadyClock::now() < deadline) {
        std::this_thread::sleep_for(20ms);
    }
}

// Every peer, in three rounds; returns when all have ended. A full listen queue makes the
// system drop handshakes and segments, and their retransmissions back off for seconds, longer
// than the short idle limit of the test: so the peers that hold a worker for long (the idle
// ones), those that flood the queue (the bursts) and those that a dropped segment would cut
// short (the rest) each have their own round.
void runCrowd(const AbusePlan& plan, AbuseFigures& figures) {
    const Deadline deadline = SteadyClock::now() + plan.deadline;
    idlePeers(plan, deadline, figures);
    for (int n = 0; n < plan.bursts && SteadyClock::now() < deadline; ++n) {
        burst(plan, n, deadline, figures);
    }
    waitUntilQuiet(plan.port, deadline);
    AbuseFigures* f = &figures;
    std::vector<std::thread> peers;
    peers.emplace_back([plan, deadline, f] { randomPeers(plan, deadline, *f); });
    peers.emplace_back([plan, deadline, f] { resetPeers(plan, deadline, *f); });
    for (int n = 0; n < plan.slowPeers; ++n) {
        peers.emplace_back([plan, n, deadline, f] { slowPeer(plan, n, deadline, *f); });
    }
    peers.emplace_back([plan, deadline, f] { unreadingPeers(plan, deadline, *f); });
    peers.emplace_back([plan, deadline, f] { endlessPeer(plan, deadline, *f); });
    for (std::thread& peer : peers) {
        peer.join();
    }
}

}  // namespace

AbuseCrowd::AbuseCrowd(const AbusePlan& plan, AbuseFigures& figures)
    : thread_([this, plan, &figures] {
          runCrowd(plan, figures);
          finished_ = true;
      }) {}

AbuseCrowd::~AbuseCrowd() {
    thread_.join();
}

}  // namespace blinkora::testing
