#pragma once

#include "engine/keyer.h"
#include "engine/signal_outputs.h"
#include "engine/timer.h"

namespace blinkora {

class TForm1;
class TForm2;
class TForm3;

// The outside world as the program uses it; real adapters in the program, fakes in tests.
struct Devices {
    Clock& clock;
    ClickSound& click;
    LockKeys& locks;
    SpeechService& speech;
};

// The program-wide instance: the keying state, the lamp's look and the three windows. Created
// by the entry before the windows and outliving them; each window reaches the others here.
struct Program {
    explicit Program(Devices devicesIn) : devices(devicesIn) {}

    Devices devices;
    KeyingState keying;
    SignalState signal;
    TForm1* Form1 = nullptr;
    TForm2* Form2 = nullptr;
    TForm3* Form3 = nullptr;  // null until the network window exists
};

}  // namespace blinkora
