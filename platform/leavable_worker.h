#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>

namespace blinkora {

// What an owner and its worker thread share. Whatever else they share goes in a struct derived
// from it, so that it too outlives the owner when the worker is left behind.
struct WorkerSignals {
    std::mutex mutex;
    std::condition_variable changed;
    std::atomic<bool> stopping{false};  // also read by the worker outside the mutex
    bool finished = false;
};

// A worker thread that its owner stops without waiting on it for long: a sound server that
// accepts a connection but never answers keeps its client library waiting for up to 30 s, and
// that must not hold up the program's exit. The destructor sets `stopping`, wakes the worker and
// waits up to kShutdownWait for `run` to return; after that the worker is left to finish alone.
class LeavableWorker {
public:
    static constexpr auto kShutdownWait = std::chrono::milliseconds(500);

    // run: returns soon after shared->stopping is set; it must own all it touches besides
    // shared (it is moved onto the thread), since the owner may be gone when it returns.
    template <typename Run>
    LeavableWorker(std::shared_ptr<WorkerSignals> shared, Run run) : shared_(std::move(shared)) {
        thread_ = std::thread([shared = shared_, run = std::move(run)]() mutable {
            run();
            const std::lock_guard lock(shared->mutex);
            shared->finished = true;
            shared->changed.notify_all();
        });
    }
    ~LeavableWorker();
    LeavableWorker(const LeavableWorker&) = delete;
    LeavableWorker& operator=(const LeavableWorker&) = delete;

private:
    std::shared_ptr<WorkerSignals> shared_;
    std::thread thread_;
};

}  // namespace blinkora
