#include "platform/pulse_click.h"

#include <QtGlobal>
#include <algorithm>
#include <atomic>
#include <memory>
#include <mutex>
#include <optional>
#include <string_view>

#include "platform/leavable_worker.h"
#include "platform/pulse_playback.h"
#include "platform/wav_reader.h"

namespace blinkora {
namespace {

// The sound is written in small pieces, so that a new play is noticed between them, and kept
// this far ahead of the server: short enough for little delay, long enough that a busy machine
// does not starve the stream in the middle of a click (which would stretch the gap between its
// two halves). Playback starts as soon as the first piece is there.
constexpr pa_usec_t kTargetLatencyUs = 50'000;
constexpr pa_usec_t kPieceUs = 5'000;

// What the caller and the worker thread share.
struct Shared : WorkerSignals {
    std::atomic<std::uint64_t> requested{0};  // number of play() calls so far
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
            return;
        }
        format_.format = sound_->bitsPerSample == 8 ? PA_SAMPLE_U8 : PA_SAMPLE_S16LE;
        format_.rate = static_cast<std::uint32_t>(sound_->sampleRate);
        format_.channels = static_cast<std::uint8_t>(sound_->channels);
    }

    void run();

private:
    void playOnce();
    bool interrupted() const { return shared_->stopping || shared_->requested != played_; }

    QByteArray wav_;
    std::optional<WavSound> sound_;
    std::shared_ptr<Shared> shared_;
    std::uint64_t played_ = 0;
    pa_sample_spec format_{};
    PulsePlayback playback_{"Click", "Click sound"};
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
    playback_.close();
}

void Player::playOnce() {
    // Throws away whatever is left of the previous click: the new one cuts it off.
    if (!sound_ || !playback_.open(format_, kTargetLatencyUs, kPieceUs) || !playback_.flush()) {
        return;
    }
    const std::size_t frame = pa_frame_size(&format_);
    const std::size_t piece = std::max(frame, pa_usec_to_bytes(kPieceUs, &format_));
    const std::string_view data = sound_->data;
    for (std::size_t at = 0; at < data.size() && !interrupted(); at += piece) {
        if (!playback_.write(data.data() + at, std::min(piece, data.size() - at))) {
            return;
        }
    }
}

}  // namespace

class PulseClick::Worker {
public:
    explicit Worker(QByteArray wav)
        : shared_(std::make_shared<Shared>()),
          thread_(shared_,
                  [player = std::make_unique<Player>(std::move(wav), shared_)] { player->run(); }) {
    }

    void play() {
        const std::lock_guard lock(shared_->mutex);
        ++shared_->requested;
        shared_->changed.notify_all();
    }

private:
    std::shared_ptr<Shared> shared_;
    LeavableWorker thread_;  // after shared_, which it is made with
};

PulseClick::PulseClick(QByteArray wav) : worker_(std::make_unique<Worker>(std::move(wav))) {}

PulseClick::~PulseClick() = default;

void PulseClick::play() {
    worker_->play();
}

}  // namespace blinkora
