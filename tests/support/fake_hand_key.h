#pragma once

#include <string>

#include "engine/keying/hand_key.h"

namespace blinkora::testing {

// Records the lamp's changes as "down" / "up", in order.
class FakeHandKey : public HandKey {
public:
    void keyDown() override { calls += 'D'; }
    void keyUp() override { calls += 'U'; }
    std::string calls;
};

}  // namespace blinkora::testing
