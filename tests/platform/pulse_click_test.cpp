// The click without a working sound server: it must stay silent and never hold up the caller.
#include "platform/pulse_click.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <QFile>
#include <QTemporaryDir>
#include <atomic>
#include <chrono>
#include <thread>

namespace blinkora {
namespace {

using std::chrono::steady_clock;

QByteArray clickWav() {
    QFile file(QStringLiteral(":/sounds/lyd.wav"));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A Unix socket in place of the sound server. Hanging, it takes connections into its backlog
// and never answers; refusing, it accepts each connection, counts it and closes it at once.
class FakeSoundServer {
public:
    enum class Mode { Hanging, Refusing };

    explicit FakeSoundServer(Mode mode) : path_(dir_.filePath(QStringLiteral("pulse.sock"))) {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const QByteArray path = path_.toLocal8Bit();
        std::copy(path.begin(), path.end(), address.sun_path);
        fd_ = ::socket(AF_UNIX, SOCK_STREAM, 0);
        const bool listening =
            ::bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
            ::listen(fd_, 16) == 0;
        EXPECT_TRUE(listening);
        if (mode == Mode::Refusing) {
            acceptor_ = std::jthread([this](std::stop_token stop) { refuse(stop); });
        }
    }
    ~FakeSoundServer() {
        acceptor_ = {};  // stops and joins the acceptor before the socket goes
        ::close(fd_);
    }
    FakeSoundServer(const FakeSoundServer&) = delete;
    FakeSoundServer& operator=(const FakeSoundServer&) = delete;

    QByteArray pulseServer() const { return "unix:" + path_.toLocal8Bit(); }
    int connections() const { return connections_; }

private:
    void refuse(const std::stop_token& stop) {
        while (!stop.stop_requested()) {
            pollfd ready{fd_, POLLIN, 0};
            if (::poll(&ready, 1, 10) > 0) {
                ::close(::accept(fd_, nullptr, nullptr));
                ++connections_;
            }
        }
    }

    QTemporaryDir dir_;
    QString path_;
    int fd_ = -1;
    std::atomic<int> connections_{0};
    std::jthread acceptor_;
};

double secondsSince(steady_clock::time_point start) {
    return std::chrono::duration<double>(steady_clock::now() - start).count();
}

TEST(PulseClickWithoutServer, MissingServerIsSilentAndEndsCleanly) {
    QTemporaryDir dir;
    qputenv("PULSE_SERVER", "unix:" + dir.filePath(QStringLiteral("none.sock")).toLocal8Bit());
    {
        PulseClick click(clickWav());
        for (int i = 0; i < 200; ++i) {
            click.play();
        }
    }
    SUCCEED() << "no crash, no hang";
}

// A server that never answers keeps the client library waiting for 30 s; neither play() nor the
// destructor may wait for it. The bounds are fractions of that wait, which a busy machine's
// milliseconds cannot reach.
TEST(PulseClickWithoutServer, UnansweringServerHoldsUpNeitherPlayNorShutdown) {
    FakeSoundServer server(FakeSoundServer::Mode::Hanging);
    qputenv("PULSE_SERVER", server.pulseServer());
    const auto start = steady_clock::now();
    {
        PulseClick click(clickWav());
        for (int i = 0; i < 100; ++i) {
            click.play();
        }
        EXPECT_LT(secondsSince(start), 10.0) << "play() waited for the server";
    }
    EXPECT_LT(secondsSince(start), 20.0) << "the destructor waited for the server";
}

// Clicks come several times a second; without a server each must not cost a new connection.
// A failed connection is retried a second after the failure at the earliest, so however slowly
// this machine serves the clicks, by any moment at most one connection per second since the
// first click has been counted.
TEST(PulseClickWithoutServer, FailedConnectionIsNotRetriedAtEveryClick) {
    FakeSoundServer server(FakeSoundServer::Mode::Refusing);
    qputenv("PULSE_SERVER", server.pulseServer());
    PulseClick click(clickWav());
    const auto start = steady_clock::now();
    click.play();
    while (server.connections() == 0 && secondsSince(start) < 30.0) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_EQ(server.connections(), 1);
    // Ten more clicks spread over a fifth of a second, as a fast text would play them.
    for (int i = 0; i < 10; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        click.play();
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    const int connections = server.connections();
    const double seconds = secondsSince(start);
    EXPECT_LE(connections, 1 + static_cast<int>(seconds))
        << connections << " connections in " << seconds << " s";
}

}  // namespace
}  // namespace blinkora
