#include "platform/pulse_tone.h"

#include <pulse/error.h>
#include <pulse/simple.h>

#include <QtGlobal>
#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <numbers>
#include <optional>
#include <thread>

namespace blinkora {
namespace {

using SteadyClock = std::chrono::steady_clock;

constexpr std::uint32_t kRate = 48'000;
constexpr pa_usec_t kTargetLatencyUs = 20'000;
constexpr pa_usec_t kPieceUs = 2'000;
constexpr std::size_t kPieceFrames = kRate * kPieceUs / 1'000'000;
// A retry after a refused connection waits this long, so that keying without a server costs
// nothing.
constexpr auto kRetryAfter = std::chrono::seconds(1);
// The stream is written this long after the last tone, so that the next one needs no new start.
constexpr auto kKeepOpen = std::chrono::seconds(3);
constexpr auto kShutdownWait = std::chrono::milliseconds(500);

// What the callers and the worker share; it outlives the tone when the worker is left behind.
struct Shared {
    std::mutex mutex;
    std::condition_variable changed;
    bool on = false;
    int pitchHz = 600;
    double volume = 0.5;
    SteadyClock::time_point lastUse;
    bool stopping = false;
    bool finished = false;
};

// Makes the samples: a sine whose level follows the key through raised-cosine ramps.
class ToneShaper {
public:
    void fill(std::array<std::int16_t, kPieceFrames>& piece, bool on, int pitchHz, double volume) {
        const double rampStep = 1000.0 / (PulseTone::kRampMs * kRate);
        const double phaseStep = 2 * std::numbers::pi * pitchHz / kRate;
        for (std::int16_t& sample : piece) {
            ramp_ = std::clamp(ramp_ + (on ? rampStep : -rampStep), 0.0, 1.0);
            const double level = volume * (1 - std::cos(std::numbers::pi * ramp_)) / 2;
            sample = static_cast<std::int16_t>(std::lround(32767 * level * std::sin(phase_)));
            phase_ = std::fmod(phase_ + phaseStep, 2 * std::numbers::pi);
        }
    }
    bool silent() const { return ramp_ <= 0; }

private:
    double ramp_ = 0;  // 0 silent .. 1 full volume, along the ramp
    double phase_ = 0;
};

class Player {
public:
    explicit Player(std::shared_ptr<Shared> shared) : shared_(std::move(shared)) {}
    Player(const Player&) = delete;
    Player& operator=(const Player&) = delete;
    ~Player() { disconnect(); }

    void run();

private:
    bool wanted() const {
        return shared_->on || SteadyClock::now() - shared_->lastUse < kKeepOpen ||
               !shaper_.silent();
    }
    bool connect();
    void disconnect();

    std::shared_ptr<Shared> shared_;
    ToneShaper shaper_;
    pa_simple* stream_ = nullptr;
    std::optional<SteadyClock::time_point> lastFailure_;
    bool warned_ = false;
};

void Player::run() {
    std::array<std::int16_t, kPieceFrames> piece{};
    std::unique_lock lock(shared_->mutex);
    while (!shared_->stopping) {
        if (!wanted()) {
            lock.unlock();
            disconnect();
            lock.lock();
            shared_->changed.wait(lock, [this] { return shared_->stopping || shared_->on; });
            continue;
        }
        const bool on = shared_->on;
        const int pitchHz = shared_->pitchHz;
        const double volume = shared_->volume;
        lock.unlock();
        if (connect()) {
            shaper_.fill(piece, on, pitchHz, volume);
            int error = 0;
            // Blocks while the stream is full: this paces the worker to the sound card.
            if (pa_simple_write(stream_, piece.data(), sizeof piece, &error) < 0) {
                disconnect();
            }
        } else {
            shaper_ = ToneShaper();
        }
        lock.lock();
        if (stream_ == nullptr) {
            // Silent until a new tone or the next retry.
            shared_->changed.wait_for(lock, kRetryAfter, [this] { return shared_->stopping; });
            shared_->on = false;
        }
    }
    lock.unlock();
    disconnect();
    lock.lock();
    shared_->finished = true;
    shared_->changed.notify_all();
}

bool Player::connect() {
    if (stream_ != nullptr) {
        return true;
    }
    if (lastFailure_ && SteadyClock::now() - *lastFailure_ < kRetryAfter) {
        return false;
    }
    pa_sample_spec sampleFormat{};
    sampleFormat.format = PA_SAMPLE_S16LE;
    sampleFormat.rate = kRate;
    sampleFormat.channels = 1;
    pa_buffer_attr attr{};
    attr.maxlength = static_cast<std::uint32_t>(-1);
    attr.tlength = static_cast<std::uint32_t>(pa_usec_to_bytes(kTargetLatencyUs, &sampleFormat));
    attr.prebuf = static_cast<std::uint32_t>(pa_usec_to_bytes(kPieceUs, &sampleFormat));
    attr.minreq = static_cast<std::uint32_t>(-1);
    attr.fragsize = static_cast<std::uint32_t>(-1);
    int error = 0;
    stream_ = pa_simple_new(nullptr, "Blinkora", PA_STREAM_PLAYBACK, nullptr, "Practice tone",
                            &sampleFormat, nullptr, &attr, &error);
    if (stream_ == nullptr) {
        lastFailure_ = SteadyClock::now();
        if (!warned_) {
            qWarning("Practice tone off: %s", pa_strerror(error));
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
    }
}

}  // namespace

class PulseTone::Worker {
public:
    Worker() : shared_(std::make_shared<Shared>()) {
        thread_ = std::thread([player = std::make_unique<Player>(shared_)] { player->run(); });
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
            thread_.detach();  // a server that never answers: the player owns all it touches
        }
    }

    void set(bool on, int pitchHz, double volume) {
        const std::lock_guard lock(shared_->mutex);
        shared_->on = on;
        if (on) {
            shared_->pitchHz = std::clamp(pitchHz, kMinTonePitchHz, kMaxTonePitchHz);
            shared_->volume = std::clamp(volume, 0.0, 1.0);
        }
        shared_->lastUse = SteadyClock::now();
        shared_->changed.notify_all();
    }

private:
    std::shared_ptr<Shared> shared_;
    std::thread thread_;
};

PulseTone::PulseTone() : worker_(std::make_unique<Worker>()) {}

PulseTone::~PulseTone() = default;

void PulseTone::start(int pitchHz, double volume) {
    worker_->set(true, pitchHz, volume);
}

void PulseTone::stop() {
    worker_->set(false, 0, 0);
}

}  // namespace blinkora
