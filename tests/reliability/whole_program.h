#pragma once

// WholeProgram: the three windows built in the entry's order on simulated time, like
// tests/windows/program_fixture.h, but with the click and the speech chosen by the test, so
// that a real device can be put under a fault while the rest of the program is observed.

#include <QString>
#include <vector>

#include "platform/error_box.h"
#include "tests/engine/keying/recording_fakes.h"
#include "tests/support/sim_clock.h"
#include "tests/windows/wired_program.h"

namespace blinkora::testing {

class WholeProgram {
public:
    // The devices must outlive the program; without lock keys of its own it uses the recording
    // ones. Error boxes are collected, none opens.
    WholeProgram(ClickSound& click, SpeechService& speech, LockKeys* lockKeys = nullptr)
        : program{{clock, click, lockKeys != nullptr ? *lockKeys : locks, speech}} {
        setErrorBoxPresenter(
            [this](const QString&, const QString& text) { errorBoxes.push_back(text); });
    }
    ~WholeProgram() { setErrorBoxPresenter(nullptr); }
    WholeProgram(const WholeProgram&) = delete;
    WholeProgram& operator=(const WholeProgram&) = delete;

    // True while any of the sequencer's timers is enabled (playback is going on).
    bool playing() const {
        return session.pa().enabled() || session.av().enabled() || session.kjore().enabled();
    }

    std::vector<QString> errorBoxes;
    SimClock clock;
    fakes::CallLog log{&clock};
    // Unless the test chose others: "caps 1" at every lampOn, "caps 0" at every lampOff.
    fakes::RecordingLocks locks{log};
    WiredProgram program;
    KeyingSession& session = program.session;
    TForm1& form1 = program.form1;
    TForm2& form2 = program.form2;
    TForm3& form3 = program.form3;
};

}  // namespace blinkora::testing
