#pragma once

namespace blinkora::testing {

// How long a reliability test waits for what normally takes milliseconds: long enough for a
// sanitizer build on a busy machine, short enough that a hang fails the test in good time.
inline constexpr int kWaitMs = 15000;

}  // namespace blinkora::testing
