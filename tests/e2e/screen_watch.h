#pragma once

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "morse.h"
#include "x_display.h"

namespace blinkora::e2e {

// The screen at one moment: the colour of each watched point and the Caps Lock state. It was
// current at ms (on the watch's clock); what it differs in changed after sinceMs, when the
// watch began the look before.
struct Look {
    double ms = 0;
    double sinceMs = 0;
    std::vector<Rgb> colours;
    bool capsLock = false;
};

// Watches a few pixels of the screen and the Caps Lock state from a thread and a connection
// of its own, about every millisecond, and keeps each look that differs from the one before.
class ScreenWatch {
public:
    explicit ScreenWatch(std::vector<Point> points);
    ~ScreenWatch();
    ScreenWatch(const ScreenWatch&) = delete;
    ScreenWatch& operator=(const ScreenWatch&) = delete;

    // Milliseconds since the watch began.
    double nowMs() const;
    // Every look that differed from the one before, the first look first.
    std::vector<Look> looks() const;
    // The moments when point number `point` turned lit or stopped being lit.
    std::vector<Edge> edges(std::size_t point, const std::function<bool(Rgb)>& lit) const;
    // The moments when Caps Lock turned on (lit) or off.
    std::vector<Edge> capsLockEdges() const;

    // The longest the watch went without looking, from one look's start to the next one's end,
    // among the looks that ended after fromMs: a busy machine may hold the watch up, and a change
    // shorter than that may have come and gone unseen.
    double longestPauseMs(double fromMs) const;

    // The looks as readable lines, for a failure's artifacts.
    std::string describe() const;

private:
    void run();

    std::vector<Point> points_;
    std::chrono::steady_clock::time_point start_;
    mutable std::mutex mutex_;
    std::vector<Look> looks_;
    std::vector<std::pair<double, double>> pauses_;  // (end, length) of looks longer than 10 ms
    std::atomic<bool> stopping_{false};
    std::unique_ptr<XDisplay> display_;  // the thread's own connection
    std::thread thread_;
};

// The lamp's lit look in the colour it has at start (yellow).
bool isYellow(Rgb colour);

}  // namespace blinkora::e2e
