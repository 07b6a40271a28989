/*
 * Produces a key-controlled sine tone on a worker thread. start(), stop() and prepare() only set
 * fields of Shared under its mutex and notify. Player::run copies those fields, fills 2 ms pieces
 * through ToneShaper and writes them to a PulsePlayback, whose blocking write paces the loop. When
 * no tone is wanted it closes the stream and sleeps until a tone or a prepare arrives. When the
 * stream cannot open, it waits kRetryAfter and drops the key state.
 */
#include "platform/pulse_tone.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <mutex>
#include <numbers>

#include "platform/leavable_worker.h"
#include "platform/pulse_playback.h"

namespace blinkora {
namespace {

using SteadyClock = std::chrono::steady_clock;

constexpr std::uint32_t kRate = 48'000;
constexpr pa_usec_t kTargetLatencyUs = 20'000;
constexpr pa_usec_t kPieceUs = 2'000;
// 48 000 * 2 000 / 1 000 000 gives 96 frames, so each piece is 192 bytes.
constexpr std::size_t kPieceFrames = kRate * kPieceUs / 1'000'000;
// The stream is written this long after the last tone, so that the next one needs no new start.
constexpr auto kKeepOpen = std::chrono::seconds(3);

// What the callers and the worker share.
struct Shared : WorkerSignals {
    bool on = false;
    bool prepared = false;  // a tone is coming: open the stream even while off
    int pitchHz = 600;
    double volume = 0.5;
    SteadyClock::time_point lastUse;
};

// Makes the samples: a sine whose level follows the key through raised-cosine ramps.
class ToneShaper {
public:
    void fill(std::array<std::int16_t, kPieceFrames>& piece, bool on, int pitchHz, double volume) {
        // The ramp advances 1 / (4 * 48) per sample, so it goes from 0 to 1 in 192 samples, which
        // is 4 ms.
        const double rampStep = 1000.0 / (PulseTone::kRampMs * kRate);
        const double phaseStep = 2 * std::numbers::pi * pitchHz / kRate;
        for (std::int16_t& sample : piece) {
            ramp_ = std::clamp(ramp_ + (on ? rampStep : -rampStep), 0.0, 1.0);
            // The level is 0 at ramp 0, volume / 2 at ramp 0.5 and volume at ramp 1, with no
            // corner at either end.
            const double level = volume * (1 - std::cos(std::numbers::pi * ramp_)) / 2;
            sample = static_cast<std::int16_t>(std::lround(32767 * level * std::sin(phase_)));
            // The phase carries over between pieces and through pitch changes, so the waveform
            // never jumps. Wrapping it keeps the sine argument small during long tones.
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

    void run();

private:
    bool wanted() const {
        // A stopped tone stays wanted while its ramp is still fading, so the release is played out
        // instead of cut off.
        return shared_->on || SteadyClock::now() - shared_->lastUse < kKeepOpen ||
               !shaper_.silent();
    }
    bool connect();

    std::shared_ptr<Shared> shared_;
    ToneShaper shaper_;
    PulsePlayback playback_{"Practice tone", "Practice tone"};
};

void Player::run() {
    std::array<std::int16_t, kPieceFrames> piece{};
    std::unique_lock lock(shared_->mutex);
    while (!shared_->stopping) {
        if (!wanted()) {
            lock.unlock();
            playback_.close();
            lock.lock();
            shared_->changed.wait(
                lock, [this] { return shared_->stopping || shared_->on || shared_->prepared; });
            // prepared is consumed here, so each prepare() wakes the loop once. Its lastUse then
            // keeps the stream written for kKeepOpen.
            shared_->prepared = false;
            continue;
        }
        const bool on = shared_->on;
        const int pitchHz = shared_->pitchHz;
        const double volume = shared_->volume;
        // The lock is released because write blocks until the server accepts the piece; callers
        // can change the values meanwhile.
        lock.unlock();
        if (connect()) {
            shaper_.fill(piece, on, pitchHz, volume);
            playback_.write(piece.data(), sizeof piece);
        } else {
            // The shaper is reset so that a later tone starts from silence with a fresh ramp.
            shaper_ = ToneShaper();
        }
        lock.lock();
        if (!playback_.isOpen()) {
            // Silent until a new tone or the next retry.
            shared_->changed.wait_for(lock, PulsePlayback::kRetryAfter,
                                      [this] { return shared_->stopping.load(); });
            // A key held down while the stream is unavailable is dropped, so the tone does not
            // start late. A recent lastUse still keeps wanted() true, so connecting is retried.
            shared_->on = false;
        }
    }
    lock.unlock();
    playback_.close();
}

bool Player::connect() {
    pa_sample_spec sampleFormat{};
    sampleFormat.format = PA_SAMPLE_S16LE;
    sampleFormat.rate = kRate;
    sampleFormat.channels = 1;
    return playback_.open(sampleFormat, kTargetLatencyUs, kPieceUs);
}

}  // namespace

class PulseTone::Worker {
public:
    Worker()
        : shared_(std::make_shared<Shared>()),
          thread_(shared_, [player = std::make_unique<Player>(shared_)] { player->run(); }) {}

    void prepare() {
        const std::lock_guard lock(shared_->mutex);
        shared_->prepared = true;
        shared_->lastUse = SteadyClock::now();
        shared_->changed.notify_all();
    }

    void set(bool on, int pitchHz, double volume) {
        const std::lock_guard lock(shared_->mutex);
        shared_->on = on;
        if (on) {
            // Pitch and volume are taken only on start. stop() passes zeros, which are ignored, so
            // the fade-out keeps its last pitch and volume.
            shared_->pitchHz = std::clamp(pitchHz, kMinTonePitchHz, kMaxTonePitchHz);
            shared_->volume = std::clamp(volume, 0.0, 1.0);
        }
        shared_->lastUse = SteadyClock::now();
        shared_->changed.notify_all();
    }

private:
    std::shared_ptr<Shared> shared_;
    LeavableWorker thread_;  // after shared_, which it is made with
};

PulseTone::PulseTone() : worker_(std::make_unique<Worker>()) {}

PulseTone::~PulseTone() = default;

void PulseTone::start(int pitchHz, double volume) {
    worker_->set(true, pitchHz, volume);
}

void PulseTone::stop() {
    worker_->set(false, 0, 0);
}

void PulseTone::prepare() {
    worker_->prepare();
}

}  // namespace blinkora
