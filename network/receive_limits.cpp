#include "network/receive_limits.h"

#include <algorithm>

namespace blinkora {

std::chrono::milliseconds messageDeadline(const ReceiveLimits& limits, std::uint64_t bytes) {
    // Beyond the longest deadline any count of bytes is the same; the bound keeps the product
    // far from overflowing.
    constexpr std::uint64_t kEnough = std::uint64_t{1} << 40;
    const auto kibibytes = static_cast<std::int64_t>(std::min(bytes, kEnough)) / 1024;
    const std::chrono::milliseconds extended = limits.deadline + limits.perKibibyte * kibibytes;
    return std::min(extended, limits.longest);
}

}  // namespace blinkora
