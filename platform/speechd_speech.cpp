#include "platform/speechd_speech.h"

#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <speech-dispatcher/libspeechd.h>
#include <unistd.h>

#include <algorithm>
#include <condition_variable>
#include <cstdlib>
#include <ctime>
#include <map>
#include <mutex>
#include <string>

#include "engine/text/errors.h"

namespace blinkora {
namespace {

// Every error ends with the same ProgID, so that a speech error reads the same wherever the
// program runs and whichever speech service failed.
Error speechError(const std::string& message) {
    return Error(message + ", ProgID: \"SAPI.SpVoice\"");
}

// The service's notifications carry no user data, only the id of the connection they concern,
// so the waiting speak() calls are found through this table.
struct Waiters {
    std::mutex mutex;
    std::condition_variable ended;
    std::map<std::size_t, bool> done;  // connection id -> END or CANCEL seen
};

Waiters& waiters() {
    static Waiters instance;
    return instance;
}

// Runs on the library's event thread.
void onSpeechEvent(std::size_t /*messageId*/, std::size_t clientId, SPDNotificationType) {
    Waiters& w = waiters();
    const std::lock_guard lock(w.mutex);
    if (const auto it = w.done.find(clientId); it != w.done.end()) {
        it->second = true;
        w.ended.notify_all();
    }
}

// Watches a second descriptor of the connection's socket for the service going away. The
// library's reader thread sees a broken connection too, but tells nobody (no END, no CANCEL)
// and closes its own descriptor, so only a descriptor of our own can be asked safely.
class ServiceWatch {
public:
    explicit ServiceWatch(int socket) : descriptor_(::dup(socket)) {}
    ~ServiceWatch() {
        if (descriptor_ >= 0) {
            ::close(descriptor_);
        }
    }
    ServiceWatch(const ServiceWatch&) = delete;
    ServiceWatch& operator=(const ServiceWatch&) = delete;

    // True once the service has closed its end: it ended or was killed.
    bool gone() const {
        if (descriptor_ < 0) {
            return false;
        }
        pollfd watched{descriptor_, POLLRDHUP, 0};
        return ::poll(&watched, 1, 0) > 0 && (watched.revents & (POLLRDHUP | POLLHUP | POLLERR));
    }

private:
    int descriptor_;
};

// How often a wait for the end of speech looks whether the service is still there.
constexpr std::chrono::milliseconds kWatchInterval{20};

enum class SpeechEnd { Ended, ServiceGone, TimedOut };

// Waits for the end of the speech on one connection; registered for as long as it lives.
class EndWaiter {
public:
    explicit EndWaiter(std::size_t clientId) : clientId_(clientId) {
        const std::lock_guard lock(waiters().mutex);
        waiters().done[clientId_] = false;
    }
    ~EndWaiter() {
        const std::lock_guard lock(waiters().mutex);
        waiters().done.erase(clientId_);
    }
    EndWaiter(const EndWaiter&) = delete;
    EndWaiter& operator=(const EndWaiter&) = delete;

    SpeechEnd waitFor(std::chrono::milliseconds timeout, const ServiceWatch& service) {
        Waiters& w = waiters();
        const auto deadline = std::chrono::steady_clock::now() + timeout;
        std::unique_lock lock(w.mutex);
        for (;;) {
            const auto left = deadline - std::chrono::steady_clock::now();
            const auto slice = std::min<std::chrono::steady_clock::duration>(
                std::max<std::chrono::steady_clock::duration>(left, {}), kWatchInterval);
            if (w.ended.wait_for(lock, slice, [&] { return w.done[clientId_]; })) {
                return SpeechEnd::Ended;
            }
            if (service.gone()) {
                return SpeechEnd::ServiceGone;
            }
            if (left <= std::chrono::steady_clock::duration::zero()) {
                return SpeechEnd::TimedOut;
            }
        }
    }

private:
    std::size_t clientId_;
};

// The library writes its commands with write(). On a connection the service has just closed (it
// exits by itself when idle, and may do so just as the program connects) that raises SIGPIPE,
// whose default ends the whole program. While this object lives the calling thread holds the
// signal back; one raised meanwhile is then discarded, and the failed write is reported by the
// library like any other error.
class SigpipeHeldBack {
public:
    SigpipeHeldBack() {
        sigemptyset(&pipe_);
        sigaddset(&pipe_, SIGPIPE);
        pendingBefore_ = pending();
        pthread_sigmask(SIG_BLOCK, &pipe_, &previous_);
    }
    ~SigpipeHeldBack() {
        if (!pendingBefore_ && pending()) {
            const timespec noWait{};
            sigtimedwait(&pipe_, nullptr, &noWait);
        }
        pthread_sigmask(SIG_SETMASK, &previous_, nullptr);
    }
    SigpipeHeldBack(const SigpipeHeldBack&) = delete;
    SigpipeHeldBack& operator=(const SigpipeHeldBack&) = delete;

private:
    static bool pending() {
        sigset_t set;
        sigpending(&set);
        return sigismember(&set, SIGPIPE) == 1;
    }

    sigset_t pipe_{};
    sigset_t previous_{};
    bool pendingBefore_ = false;
};

struct CloseConnection {
    void operator()(SPDConnection* connection) const { spd_close(connection); }
};
using Connection = std::unique_ptr<SPDConnection, CloseConnection>;

Connection open() {
    char* message = nullptr;
    // Starts the service when it is not running yet (it exits again by itself when idle).
    Connection connection(
        spd_open2("blinkora", "speech", nullptr, SPD_MODE_THREADED, nullptr, 1, &message));
    if (!connection) {
        std::string text = message != nullptr ? message : "Speech Dispatcher cannot be reached";
        std::free(message);
        throw speechError(text);
    }
    std::free(message);
    return connection;
}

// The character as UTF-8, or empty when it is nothing that can be spoken: control characters
// (the code 0 read past the end of the text, line breaks) and values that are no character.
std::string speakableUtf8(std::u32string_view character) {
    std::string utf8;
    for (const char32_t c : character) {
        if (c < 0x20 || (c >= 0x7F && c <= 0x9F) || (c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) {
            return {};
        }
        if (c < 0x80) {
            utf8 += static_cast<char>(c);
        } else if (c < 0x800) {
            utf8 += static_cast<char>(0xC0 | (c >> 6));
            utf8 += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            utf8 += static_cast<char>(0xE0 | (c >> 12));
            utf8 += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            utf8 += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            utf8 += static_cast<char>(0xF0 | (c >> 18));
            utf8 += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            utf8 += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            utf8 += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return utf8;
}

}  // namespace

SpeechdSpeech::SpeechdSpeech(std::chrono::milliseconds timeout) : timeout_(timeout) {}

void SpeechdSpeech::speak(std::u32string_view character) {
    // Outlives the connection: closing it writes too.
    const SigpipeHeldBack sigpipeHeldBack;
    // Connected even for a character with nothing to speak, so that a missing service is
    // reported at every character alike.
    const Connection connection = open();
    const std::string text = speakableUtf8(character);
    if (text.empty()) {
        return;
    }
    connection->callback_end = onSpeechEvent;
    connection->callback_cancel = onSpeechEvent;
    if (spd_set_notification_on(connection.get(), SPD_END) != 0 ||
        spd_set_notification_on(connection.get(), SPD_CANCEL) != 0) {
        throw speechError("Speech Dispatcher refused to report the end of speech");
    }
    const int clientId = spd_get_client_id(connection.get());
    if (clientId < 0) {
        throw speechError("Speech Dispatcher did not identify the connection");
    }
    EndWaiter waiter(static_cast<std::size_t>(clientId));
    const ServiceWatch service(connection->socket);
    if (spd_char(connection.get(), SPD_TEXT, text.c_str()) != 0) {
        throw speechError("Speech Dispatcher refused to speak the character");
    }
    const SpeechEnd end = waiter.waitFor(timeout_, service);
    if (end == SpeechEnd::ServiceGone) {
        // Without this the program would sit out the whole time-out, frozen.
        throw speechError("Speech Dispatcher stopped while speaking");
    }
    if (end == SpeechEnd::TimedOut) {
        // Without a working sound output the service may never finish; nothing must be left
        // sounding later, out of step with the lamp.
        spd_cancel(connection.get());
        throw speechError("The speech did not end within " + std::to_string(timeout_.count()) +
                          " ms");
    }
}

}  // namespace blinkora
