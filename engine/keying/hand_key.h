#pragma once

namespace blinkora {

// The lamp under a learner's hand: lit from keyDown() to keyUp(), through the same outputs as
// the keying (so the click and the lock lights follow as set). Calls alternate, keyDown first;
// called on the interface thread.
class HandKey {
public:
    virtual ~HandKey() = default;
    virtual void keyDown() = 0;
    virtual void keyUp() = 0;
};

}  // namespace blinkora
