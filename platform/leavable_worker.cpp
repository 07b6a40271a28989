/*
 * Joins the worker only if it set finished within kShutdownWait; otherwise detaches it, and the
 * thread's own copy of shared keeps the signals alive.
 */
#include "platform/leavable_worker.h"

namespace blinkora {

LeavableWorker::~LeavableWorker() {
    std::unique_lock lock(shared_->mutex);
    shared_->stopping = true;
    shared_->changed.notify_all();
    const bool finished =
        shared_->changed.wait_for(lock, kShutdownWait, [this] { return shared_->finished; });
    lock.unlock();
    if (finished) {
        thread_.join();
    } else {
        thread_.detach();
    }
}

}  // namespace blinkora
