#include "platform/pulse_click.h"

#include <pulse/error.h>
#include <pulse/simple.h>

#include <QtGlobal>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <string_view>
#include <thread>

#include "platform/wav_reader.h"

namespace blinkora {
namespace {

using SteadyClock = std::chrono::steady_clock;

// A refused or failed connection is not tried again sooner than this, so that clicking at a
// fast speed with no sound server costs nothing.
constexpr auto kRetryAfter = std::chrono::seconds(1);
// How long the destructor waits for the worker. A server that accepts the connection but never
// answers keeps the client library waiting for up to 30 s; the worker is then left to finish on
// its own rather than holding up the program's exit.
constexpr auto kShutdownWait = std::chrono::milliseconds(500);
// The sound is written in small pieces, so that a new play is noticed between them, and kept
// this far ahead of the server: short enough for little delay, long enough that a busy machine
// does not starve the stream in the middle of a click (which would stretch the gap between its
// two halves). Playback starts as soon as the first piece is there.
constexpr pa_usec_t kTargetLatencyUs = 50'000;
constexpr pa_usec_t kPieceUs = 5'000;

// What the caller and the worker thread share. It outlives PulseClick when the worker has to
// be left behind.
struct Shared {
    std::mutex mutex;
    std::condition_variable changed;
    std::atomic<std::uint64_t> requested{0};  // number of play() calls so far
    std::atomic<bool> stopping{false};
    bool finished = false;
};

// Owns the connection and plays each requested click; all but its construction runs on the
// worker thread.
class Player {
public:
    Player(QByteArray wav, std::shared_ptr<Shared> shared)
        : wav_(std::move(wav)), shared_(std::move(shared)) {
        sound_ = readWav(std::string_view(wav_.constData(), static_cast<std::size_t>(wav_.size())));
        if (!sound_) {
            qWarning("Click sound off: the sound is not 8- or 16-bit PCM WAVE");
        }
    }
    Player(const Player&) = delete;
    Player& operator=(const Player&) = delete;
    ~Player() { disconnect(); }

    void run();

private:
    void playOnce();
    bool connect();
    void disconnect();
    bool interrupted() const { return shared_->stopping || shared_->requested != played_; }

    QByteArray wav_;
    std::optional<WavSound> sound_;
    std::shared_ptr<Shared> shared_;
    std::uint64_t played_ = 0;
    pa_simple* stream_ = nullptr;
    pa_sample_spec spec_{};
    std::optional<SteadyClock::time_point> lastFailure_;
    bool warned_ = false;
};

void Player::run() {
    std::unique_lock lock(shared_->mutex);
    for (;;) {
        shared_->changed.wait(lock, [this] { return interrupted(); });
        if (shared_->stopping) {
            break;
        }
        played_ = shared_->requested;
        lock.unlock();
        playOnce();
        lock.lock();
    }
    lock.unlock();
    disconnect();
    lock.lock();
    shared_->finished = true;
    shared_->changed.notify_all();
}

void Player::playOnce() {
    if (!sound_ || !connect()) {
        return;
    }
    int error = 0;
    // Throws away whatever is left of the previous click: the new one cuts it off.
    if (pa_simple_flush(stream_, &error) < 0) {
        disconnect();
        return;
    }
    const std::size_t frame = pa_frame_size(&spec_);
    const std::size_t piece = std::max(frame, pa_usec_to_bytes(kPieceUs, &spec_));
    const std::string_view data = sound_->data;
    for (std::size_t at = 0; at < data.size() && !interrupted(); at += piece) {
        const std::size_t length = std::min(piece, data.size() - at);
        if (pa_simple_write(stream_, data.data() + at, length, &error) < 0) {
            disconnect();
            return;
        }
    }
}

bool Player::connect() {
    if (stream_ != nullptr) {
        return true;
    }
    if (lastFailure_ && SteadyClock::now() - *lastFailure_ < kRetryAfter) {
        return false;
    }
    spec_.format = sound_->bitsPerSample == 8 ? PA_SAMPLE_U8 : PA_SAMPLE_S16LE;
    spec_.rate = static_cast<std::uint32_t>(sound_->sampleRate);
    spec_.channels = static_cast<std::uint8_t>(sound_->channels);
    pa_buffer_attr attr{};
    attr.maxlength = static_cast<std::uint32_t>(-1);
    attr.tlength = static_cast<std::uint32_t>(pa_usec_to_bytes(kTargetLatencyUs, &spec_));
    attr.prebuf = static_cast<std::uint32_t>(pa_usec_to_bytes(kPieceUs, &spec_));
    attr.minreq = static_cast<std::uint32_t>(-1);
    attr.fragsize = static_cast<std::uint32_t>(-1);
    int error = 0;
    stream_ = pa_simple_new(nullptr, "Blinkora", PA_STREAM_PLAYBACK, nullptr, "Click", &spec_,
                            nullptr, &attr, &error);
    if (stream_ == nullptr) {
        lastFailure_ = SteadyClock::now();
        if (!warned_) {
            qWarning("Click sound off: %s", pa_strerror(error));
            warned_ = true;
        }
        return false;
    }
    lastFailure_.reset();
    warned_ = false;
    return true;
}

void Player::disconnect() {
    if (stream_ != nullptr) {
        pa_simple_free(stream_);
        stream_ = nullptr;
        lastFailure_ = SteadyClock::now();
    }
}

}  // namespace

class PulseClick::Worker {
public:
    explicit Worker(QByteArray wav) : shared_(std::make_shared<Shared>()) {
        thread_ = std::thread(
            [player = std::make_unique<Player>(std::move(wav), shared_)] { player->run(); });
    }
    Worker(const Worker&) = delete;
    Worker& operator=(const Worker&) = delete;

    ~Worker() {
        std::unique_lock lock(shared_->mutex);
        shared_->stopping = true;
        shared_->changed.notify_all();
        const bool finished =
            shared_->changed.wait_for(lock, kShutdownWait, [this] { return shared_->finished; });
        lock.unlock();
        if (finished) {
            thread_.join();
        } else {
            thread_.detach();  // the player owns all it touches, and Shared is shared
        }
    }

    void play() {
        const std::lock_guard lock(shared_->mutex);
        ++shared_->requested;
        shared_->changed.notify_all();
    }

private:
    std::shared_ptr<Shared> shared_;
    std::thread thread_;
};

PulseClick::PulseClick(QByteArray wav) : worker_(std::make_unique<Worker>(std::move(wav))) {}

PulseClick::~PulseClick() = default;

void PulseClick::play() {
    worker_->play();
}

}  // namespace blinkora
