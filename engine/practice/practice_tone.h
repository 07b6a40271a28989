#pragma once

#include "engine/keying/hand_key.h"
#include "engine/keying/tone_sound.h"

namespace blinkora {

// The tone a learner chose for practice: copy practice's runs and key practice's sidetone share
// this one setting.
struct ToneSetting {
    bool on = false;
    int pitchHz = 600;       // kMinTonePitchHz..kMaxTonePitchHz
    int volumePercent = 50;  // 0..100
    friend bool operator==(const ToneSetting&, const ToneSetting&) = default;
};

// The practice tone: sounds through generator while keyed, when the setting has it on, at the
// pitch and volume set at keyDown(). A setting turned off silences a tone sounding. Interface
// thread only; generator must outlive it.
class PracticeTone final : public ToneSound {
public:
    explicit PracticeTone(ToneGenerator& generator) : generator_(generator) {}

    void setSetting(const ToneSetting& setting);
    const ToneSetting& setting() const { return setting_; }

    void keyDown() override;
    void keyUp() override;
    void prepare() override;  // only while the setting has the tone on

private:
    ToneGenerator& generator_;
    ToneSetting setting_;
    bool sounding_ = false;
};

// A hand key with a sidetone: the key's lamp, and the tone while it is down.
class SidetoneKey final : public HandKey {
public:
    SidetoneKey(HandKey& key, ToneSound& tone) : key_(key), tone_(tone) {}
    void keyDown() override {
        key_.keyDown();
        tone_.keyDown();
    }
    void keyUp() override {
        tone_.keyUp();
        key_.keyUp();
    }

private:
    HandKey& key_;
    ToneSound& tone_;
};

}  // namespace blinkora
