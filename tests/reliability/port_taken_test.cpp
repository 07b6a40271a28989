// The receiver's port held by another process.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <chrono>
#include <cstdint>
#include <thread>

#include "network/tcp_receiver.h"
#include "tests/windows/program_fixture.h"

namespace blinkora {
namespace {

// A child process listening on a port the system chose, until release().
class PortHolder {
public:
    // Forks a child that listens on the given address at a port the system picks and reports that
    // port back through a pipe. If a pipe cannot be made, or the fork or the report fails, port_
    // stays 0; the test's ASSERT_NE(port, 0) catches this.
    explicit PortHolder(in_addr_t address) {
        int toChild[2];
        int fromChild[2];
        if (::pipe(toChild) != 0 || ::pipe(fromChild) != 0) {
            return;
        }
        pid_ = ::fork();
        // The child runs hold(), which never returns, so the parent-side lines below run only in
        // the parent.
        if (pid_ == 0) {
            // Only system calls from here on: the parent has threads.
            ::close(toChild[1]);
            ::close(fromChild[0]);
            hold(address, fromChild[1], toChild[0]);
        }
        ::close(toChild[0]);
        ::close(fromChild[1]);
        // Keeping this write end open keeps the child blocked on its read, so the child holds the
        // port. Closing it in release() gives the child end-of-file.
        release_ = toChild[1];
        // With pid_ of -1 (the fork failed) nothing is read. A short read, for example the child
        // dying before it writes, also gives port 0.
        if (pid_ > 0 && ::read(fromChild[0], &port_, sizeof port_) != sizeof port_) {
            port_ = 0;
        }
        ::close(fromChild[0]);
    }
    ~PortHolder() { release(); }
    PortHolder(const PortHolder&) = delete;
    PortHolder& operator=(const PortHolder&) = delete;

    std::uint16_t port() const { return port_; }

    // Ends the child (it exits when its pipe closes) and waits for it.
    void release() {
        // Can be called more than once: the test calls it, then the destructor calls it again and
        // finds release_ and pid_ already reset.
        if (release_ >= 0) {
            ::close(release_);
            release_ = -1;
        }
        if (pid_ <= 0) {
            return;
        }
        bool reaped = false;
        // Polls for up to 500 × 10 ms, about 5 s, for the child to exit by itself before killing
        // it.
        for (int i = 0; i < 500 && !reaped; ++i) {
            reaped = ::waitpid(pid_, nullptr, WNOHANG) == pid_;
            if (!reaped) {
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
        }
        if (!reaped) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
        pid_ = -1;
    }

private:
    // Binding port 0 lets the system choose, and getsockname reads the choice back. Any failing
    // step reports port 0. The loop ends when the parent closes its end (read returns 0) or on a
    // read error.
    [[noreturn]] static void hold(in_addr_t address, int report, int wait) {
        const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in at{};
        at.sin_family = AF_INET;
        at.sin_addr.s_addr = address;
        socklen_t length = sizeof at;
        std::uint16_t port = 0;
        if (listener >= 0 && ::bind(listener, reinterpret_cast<sockaddr*>(&at), sizeof at) == 0 &&
            ::listen(listener, 1) == 0 &&
            ::getsockname(listener, reinterpret_cast<sockaddr*>(&at), &length) == 0) {
            port = ntohs(at.sin_port);
        }
        // If the report cannot be written, the child exits at once and its socket closes.
        if (::write(report, &port, sizeof port) == sizeof port) {
            char byte;
            while (::read(wait, &byte, 1) > 0) {
            }
        }
        ::_exit(0);
    }

    pid_t pid_ = -1;
    int release_ = -1;
    std::uint16_t port_ = 0;
};

struct Holder {
    const char* name;
    friend void PrintTo(const Holder& row, std::ostream* out) { *out << row.name; }
    // Passed to bind unchanged, so it must already be in network byte order. htonl is used in the
    // rows below.
    in_addr_t address;  // network byte order
};

class PortTaken : public testing::ProgramFixture, public ::testing::WithParamInterface<Holder> {};

TEST_P(PortTaken, TheReceiverStaysOffSaysWhyAndComesOnOnceThePortIsFree) {
    PortHolder holder(GetParam().address);
    const std::uint16_t port = holder.port();
    ASSERT_NE(port, 0) << "the other process could not listen";
    form3.Edit3->setText(QString::number(port));

    // The text is a valid number, so no error box is expected. Only the status label gives the
    // reason.
    form3.BitBtn1->click();
    EXPECT_FALSE(form3.receiverOn());
    EXPECT_FALSE(form3.TcpServer1->isListening());
    EXPECT_EQ(form3.BitBtn1->text(), QStringLiteral("Off"));
    EXPECT_FALSE(form3.CheckBox1->isChecked());
    EXPECT_FALSE(form3.CheckBox2->isChecked());
    EXPECT_EQ(form3.StatusLabel->text(),
              QStringLiteral("Cannot listen on port %1: address already in use").arg(port));
    EXPECT_TRUE(errorBoxes.empty());

    // release() waits until the child is reaped, so its listening socket is closed before the
    // second click.
    holder.release();
    form3.BitBtn1->click();
    EXPECT_TRUE(form3.receiverOn());
    EXPECT_EQ(form3.TcpServer1->port(), port);
    EXPECT_EQ(form3.StatusLabel->text(), QStringLiteral("Receiving on port %1").arg(port));
}

// In both rows, one holding every address and one holding loopback only, the receiver is expected
// to fail with "address already in use".
INSTANTIATE_TEST_SUITE_P(OtherProcess, PortTaken,
                         ::testing::Values(Holder{"OnAllAddresses", htonl(INADDR_ANY)},
                                           Holder{"OnLoopbackOnly", htonl(INADDR_LOOPBACK)}),
                         [](const auto& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace blinkora
