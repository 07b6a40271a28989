#pragma once

#include <cstdint>

namespace blinkora::testing {

// The running process and its connections as the kernel sees them (Linux /proc).
// Open file descriptors, sockets included.
int openDescriptors();

struct MemoryFigures {
    std::int64_t residentKiB = 0;  // VmRSS: resident now
    std::int64_t peakKiB = 0;      // VmHWM: the most ever resident
};
MemoryFigures memoryFigures();

// TCP connections (IPv4) to a local port that the program holds or will still be handed: those
// established, half-way through the handshake (which show in no descriptor of ours until they
// are accepted), or ended by the peer but not yet by us. Connections the program has closed
// are not counted, whatever the system still does with them.
int pendingConnections(std::uint16_t localPort);

}  // namespace blinkora::testing
