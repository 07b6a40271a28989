#pragma once

#include "engine/keying_session.h"

namespace blinkora {

class TForm1;
class TForm2;
class TForm3;

// The outside world as the program uses it; real adapters in the program, fakes in tests.
using Devices = KeyingDevices;

// The program-wide instance: the keying session and the three windows. Created by the entry
// before the windows and outliving them; each window reaches the others here.
struct Program {
    explicit Program(Devices devicesIn) : devices(devicesIn), session(devicesIn) {}

    Devices devices;
    KeyingSession session;
    TForm1* Form1 = nullptr;
    TForm2* Form2 = nullptr;
    TForm3* Form3 = nullptr;  // null until the network window exists
};

}  // namespace blinkora
