#pragma once

#include <chrono>
#include <functional>
#include <thread>

namespace blinkora::e2e {

// Polls a condition of the world outside the test (the program, the X server) every 10 ms
// until it holds or the limit has passed; returns its last value.
inline bool pollUntil(const std::function<bool()>& condition, std::chrono::milliseconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > end) {
            return condition();
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

}  // namespace blinkora::e2e
