/*
 * Spawns one sleeper process per online processor and shares with them one memfd-backed array of
 * Shared records, one per processor. Each sleeper maps only its own record, pins itself to its
 * processor, sleeps to due times kPeriodUs apart, and publishes each due time and lateness before
 * raising count with release ordering. finish() kills the sleepers, reads each record up to its
 * acquired count, lists wake-ups later than kStallUs as stalls, and ranks all lateness for median,
 * p99 and max.
 */
#include "bench/stall_watch.h"

#include <sched.h>
#include <signal.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <climits>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>

#include "platform/qt_clock.h"

namespace blinkora::bench {
namespace {

constexpr std::int64_t kPeriodUs = 1000;
// Enough for a quarter of an hour of wake-ups, far longer than the longest text plays.
constexpr std::size_t kCapacity = 1 << 20;
constexpr std::string_view kSleeperOption = "--stall-watch-fd=";

}  // namespace

// count is written only after the entry it covers, so a reader never sees an entry beyond it
// half-written.
struct StallWatch::Shared {
    std::atomic<std::size_t> count;
    std::int64_t dueUs[kCapacity];
    std::int32_t lateUs[kCapacity];
};

StallWatch::StallWatch() {
    const long cpus = sysconf(_SC_NPROCESSORS_ONLN);
    // Flags 0 leave the descriptor open across posix_spawn, so each child inherits the same number
    // that its option names.
    const int fd = memfd_create("stall-watch", 0);
    if (cpus < 1 || fd < 0) {
        return;
    }
    const auto size = static_cast<std::size_t>(cpus) * sizeof(Shared);
    void* memory = MAP_FAILED;
    if (ftruncate(fd, static_cast<off_t>(size)) == 0) {
        memory = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    }
    if (memory != MAP_FAILED) {
        cpus_ = static_cast<int>(cpus);
        shared_ = static_cast<Shared*>(memory);
        for (int cpu = 0; cpu < cpus_; ++cpu) {
            // Starts each record's lifetime in the mapping before any sleeper writes to it.
            new (&shared_[cpu]) Shared;
            std::string option =
                std::string(kSleeperOption) + std::to_string(fd) + "," + std::to_string(cpu);
            char program[] = "/proc/self/exe";
            char* arguments[] = {program, option.data(), nullptr};
            pid_t pid = -1;
            if (posix_spawn(&pid, program, nullptr, nullptr, arguments, environ) == 0) {
                pids_.push_back(pid);
            }
        }
    }
    // The parent's mapping stays valid after close, and the children hold their inherited copies.
    close(fd);
}

bool StallWatch::runSleeperIfAsked(int argc, char** argv) {
    if (argc < 2 || std::strncmp(argv[1], kSleeperOption.data(), kSleeperOption.size()) != 0) {
        return false;
    }
    prctl(PR_SET_PDEATHSIG, static_cast<unsigned long>(SIGKILL));
    char* rest = nullptr;
    const auto fd = static_cast<int>(std::strtol(argv[1] + kSleeperOption.size(), &rest, 10));
    // rest points at the comma after the descriptor, so rest + 1 is the processor number.
    const auto cpu = static_cast<int>(std::strtol(rest + 1, nullptr, 10));
    const auto offset = static_cast<off_t>(static_cast<std::size_t>(cpu) * sizeof(Shared));
    // The mapping must start on a page boundary; Shared's size is not a multiple of a page.
    const long page = sysconf(_SC_PAGESIZE);
    // With 4096-byte pages and sizeof(Shared) of 12582920, processor 1 has offset 12582920. That
    // maps from 12582912, and the record starts 8 bytes in.
    const off_t mapped = offset / page * page;
    const auto length = static_cast<std::size_t>(offset - mapped) + sizeof(Shared);
    void* memory = mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_SHARED, fd, mapped);
    if (memory == MAP_FAILED) {
        return true;
    }
    auto* shared = reinterpret_cast<Shared*>(static_cast<char*>(memory) + (offset - mapped));
    cpu_set_t only{};
    CPU_SET(static_cast<std::size_t>(cpu), &only);
    sched_setaffinity(0, sizeof only, &only);
    // The very wait the clock finishes each countdown with.
    TimeSource& time = steadyTimeSource();
    std::int64_t dueUs = time.nowUs();
    // After kCapacity wake-ups the sleeper stops recording and returns, and its process ends.
    for (std::size_t i = 0; i < kCapacity; ++i) {
        dueUs += kPeriodUs;
        time.sleepUntilUs(dueUs);
        const std::int64_t lateUs = time.nowUs() - dueUs;
        shared->dueUs[i] = dueUs;
        shared->lateUs[i] = static_cast<std::int32_t>(std::min<std::int64_t>(lateUs, INT32_MAX));
        shared->count.store(i + 1, std::memory_order_release);
        // After a stall, go on from now rather than waking up for every missed period at once.
        dueUs = std::max(dueUs, time.nowUs() - kPeriodUs);
    }
    return true;
}

void StallWatch::stopSleepers() {
    for (const pid_t pid : pids_) {
        kill(pid, SIGKILL);
        // Reaping each sleeper here also ensures that none is still writing when finish() reads.
        waitpid(pid, nullptr, 0);
    }
    // Clearing makes the destructor's second call do nothing.
    pids_.clear();
}

StallWatch::~StallWatch() {
    stopSleepers();
    if (shared_ != nullptr) {
        munmap(shared_, static_cast<std::size_t>(cpus_) * sizeof(Shared));
    }
}

StallWatch::Result StallWatch::finish() {
    stopSleepers();
    Result result;
    std::vector<std::int32_t> late;
    for (int cpu = 0; cpu < cpus_; ++cpu) {
        const Shared& shared = shared_[cpu];
        // Acquire pairs with the sleeper's release, so the first count entries are complete.
        const std::size_t count = shared.count.load(std::memory_order_acquire);
        late.insert(late.end(), shared.lateUs, shared.lateUs + count);
        for (std::size_t i = 0; i < count; ++i) {
            if (shared.lateUs[i] > kStallUs) {
                result.stalls.push_back({cpu, shared.dueUs[i], shared.dueUs[i] + shared.lateUs[i]});
            }
        }
    }
    if (late.empty()) {
        return result;
    }
    std::sort(late.begin(), late.end());
    const std::size_t count = late.size();
    // Nearest rank: with 1000 sleeps, p99 takes rank 990, which is late[989]. With 3 sleeps, the
    // median takes rank ceil(1.5) = 2.
    const auto ms = [&](double fraction) {
        const auto rank =
            static_cast<std::size_t>(std::ceil(fraction * static_cast<double>(count)));
        return static_cast<double>(late[std::clamp<std::size_t>(rank, 1, count) - 1]) / 1000;
    };
    result.sleeps = static_cast<int>(count);
    result.medianMs = ms(0.5);
    result.p99Ms = ms(0.99);
    result.maxMs = static_cast<double>(late.back()) / 1000;
    return result;
}

}  // namespace blinkora::bench
