#pragma once

#include <memory>

#include "engine/keying/tone_sound.h"

namespace blinkora {

// A sine tone through the PulseAudio client library, written on a worker thread into a stream
// kept about 20 ms ahead of the server, so that it starts and ends within that of start() and
// stop(). Each edge is a raised-cosine ramp of kRampMs. The stream is opened at prepare() or the
// first start() and written (silence between tones) until a few seconds after the last of them.
// Without a sound server one line is written to the log and every tone is silently dropped; a
// connection is tried again at most once a second. Any thread may call start() and stop().
class PulseTone final : public ToneGenerator {
public:
    static constexpr double kRampMs = 4;

    PulseTone();
    ~PulseTone() override;
    PulseTone(const PulseTone&) = delete;
    PulseTone& operator=(const PulseTone&) = delete;

    void start(int pitchHz, double volume) override;
    void stop() override;
    void prepare() override;

private:
    class Worker;
    std::unique_ptr<Worker> worker_;
};

}  // namespace blinkora
