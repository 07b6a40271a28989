// The click player's worker thread and the speech service's notification thread under load,
// against real servers. Under a sanitizer a race, a use after free or a leak on those threads
// fails the test even when every expectation holds.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>
#include <chrono>

#include "engine/text/errors.h"
#include "platform/pulse_click.h"
#include "platform/speechd_speech.h"

namespace blinkora {
namespace {

QByteArray clickWav() {
    QFile file(QStringLiteral(":/sounds/lyd.wav"));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Each round cuts off click after click while the worker writes to the server, then destroys
// the player in the middle of a sound, or before its thread has even started.
TEST(ClickPlayerThreads, PlaysCutsOffAndShutsDownWhileSounding) {
    const QByteArray wav = clickWav();
    ASSERT_FALSE(wav.isEmpty());
    for (int round = 0; round < 8; ++round) {
        PulseClick click(wav);
        for (int play = 0; play < round * 10; ++play) {
            click.play();
        }
    }
}

// A speech given up after its time-out is cancelled while the service may still be reporting
// on it; the next character must neither see that report nor miss its own.
TEST(SpeechThreads, CharacterAfterATimedOutOneIsSpokenWhole) {
    SpeechdSpeech impatient(std::chrono::milliseconds(1));
    EXPECT_THROW(impatient.speak(U"w"), Error);
    SpeechdSpeech speech;
    for (const char32_t* character : {U"e", U"t"}) {
        EXPECT_NO_THROW(speech.speak(character)) << "after the cancelled speech";
    }
}

}  // namespace
}  // namespace blinkora
