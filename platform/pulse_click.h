#pragma once

#include <QByteArray>
#include <memory>

#include "engine/keying/signal_outputs.h"

namespace blinkora {

// Plays a WAV (PCM) on a worker thread through the PulseAudio client library. play() returns
// at once; a new play cuts off the sound still playing. Without a sound server every play is
// silently dropped.
class PulseClick : public ClickSound {
public:
    // wav: a whole RIFF WAVE file, e.g. the contents of the ":/sounds/lyd.wav" resource.
    explicit PulseClick(QByteArray wav);
    ~PulseClick() override;
    void play() override;

private:
    class Worker;
    std::unique_ptr<Worker> worker_;
};

}  // namespace blinkora
