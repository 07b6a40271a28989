#pragma once

#include <QObject>

#include "engine/practice/practice_timing.h"
#include "engine/practice/practice_tone.h"

namespace blinkora {

// The choices the practice windows share: the timing a run plays in (and Key practice holds the
// learner's keying against), and the tone. One object for the program, so that what is read and
// what is sent agree. Interface thread only.
class PracticeSettings : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    const PracticeTiming& timing() const { return timing_; }
    // The speeds are clamped (clampedSpeed); a change is signalled, the same value is not.
    void setTiming(const PracticeTiming& timing);
    const ToneSetting& tone() const { return tone_; }
    void setTone(const ToneSetting& tone);

signals:
    void timingChanged();
    void toneChanged();

private:
    PracticeTiming timing_;
    ToneSetting tone_;
};

}  // namespace blinkora
