#pragma once

#include <chrono>

#include "engine/keying/signal_outputs.h"

namespace blinkora {

// Speaks through speech-dispatcher, one connection per character, and returns when the
// service reports the end (or cancellation) of the speech. A speech that has not ended within
// the time-out is cancelled and reported as an error. Errors read
// "<service message>, ProgID: \"SAPI.SpVoice\"".
class SpeechdSpeech : public SpeechService {
public:
    explicit SpeechdSpeech(std::chrono::milliseconds timeout = std::chrono::seconds(10));
    void speak(std::u32string_view character) override;
    // How long a character may take to speak before it is cancelled.
    std::chrono::milliseconds timeout() const { return timeout_; }

private:
    std::chrono::milliseconds timeout_;
};

}  // namespace blinkora
