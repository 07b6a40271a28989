#pragma once

// WiredProgram: the keying session and the three windows built and handed to each other as the
// entry (lantra2P.cpp) does it, on the devices a test chooses. No window is shown. Every test
// and benchmark that needs the whole program builds it here.

#include "engine/keying/keying_session.h"
#include "windows/lamp/lantra2.h"
#include "windows/network_qso/Unit3.h"
#include "windows/panel/lantra2_c.h"

namespace blinkora::testing {

struct WiredProgram {
    // The devices must outlive the program.
    explicit WiredProgram(KeyingDevices devices) : session(devices) {
        session.attachLamp(&form1, &form1);
        session.attachOptions(&form2);
        form1.setMenuWindows(&form2, &form3);
        form2.setAutoPlaySwitch(&form3);
    }
    ~WiredProgram() {
        session.attachLamp(nullptr, nullptr);
        session.attachOptions(nullptr);
    }
    WiredProgram(const WiredProgram&) = delete;
    WiredProgram& operator=(const WiredProgram&) = delete;

    KeyingSession session;
    TForm1 form1{session};
    TForm2 form2{session, form1};
    TForm3 form3{form2, &form1};
};

}  // namespace blinkora::testing
