#pragma once

#include <chrono>
#include <cstdint>

namespace blinkora {

// How long one connection may hold a receiving worker. A peer that sends nothing for `idle`
// is ended as if it had closed the connection. Whatever it sends, the whole message must
// have arrived within `deadline` of the connection being served, extended by `perKibibyte`
// for every 1024 bytes received, up to `longest` in all: a peer keeping up at least 1 KiB/s
// is never cut off, one trickling a byte now and then cannot hold a worker for long. The
// shipped values let a message of the byte limit (1 MiB) arrive at 1 KiB/s.
struct ReceiveLimits {
    std::chrono::milliseconds idle{30'000};
    std::chrono::milliseconds deadline{30'000};
    std::chrono::milliseconds perKibibyte{1'000};
    std::chrono::milliseconds longest{20 * 60'000};

    bool operator==(const ReceiveLimits&) const = default;
};

// The time from serving a connection by which its message must have arrived, once bytes
// bytes have been received.
std::chrono::milliseconds messageDeadline(const ReceiveLimits& limits, std::uint64_t bytes);

}  // namespace blinkora
