/*
 * Reads figures about the running process from Linux /proc: the count of its open descriptors, its
 * current and peak resident memory, and the number of IPv4 TCP connections in chosen states on one
 * local port. Each call reads the files afresh.
 */
#include "tests/reliability/process_figures.h"

#include <dirent.h>

#include <fstream>
#include <sstream>
#include <string>

namespace blinkora::testing {

int openDescriptors() {
    DIR* folder = ::opendir("/proc/self/fd");
    if (folder == nullptr) {
        return -1;
    }
    int count = 0;
    while (const dirent* entry = ::readdir(folder)) {
        if (entry->d_name[0] != '.') {
            ++count;
        }
    }
    ::closedir(folder);
    // opendir itself holds one descriptor while listing, so that one is subtracted. Returns -1
    // when the folder cannot be opened.
    return count - 1;  // the descriptor of the listing itself
}

MemoryFigures memoryFigures() {
    MemoryFigures figures;
    std::ifstream status("/proc/self/status");
    std::string key;
    std::int64_t value = 0;
    // Reads the file word by word. Values are in kB, as /proc writes them. A key that is missing
    // leaves its field at 0.
    while (status >> key) {
        if (key == "VmRSS:" && status >> value) {
            figures.residentKiB = value;
        } else if (key == "VmHWM:" && status >> value) {
            figures.peakKiB = value;
        }
    }
    return figures;
}

int pendingConnections(std::uint16_t localPort) {
    // Kernel TCP state codes as /proc/net/tcp writes them, in hex. LISTEN and TIME_WAIT, among
    // others, are not counted.
    constexpr unsigned kEstablished = 0x01, kSynReceived = 0x03, kCloseWait = 0x08;
    std::ifstream table("/proc/net/tcp");
    std::string line;
    std::getline(table, line);  // the heading
    int pending = 0;
    while (std::getline(table, line)) {
        // "  sl  local_address rem_address   st ...", addresses as hex "0100007F:1F90".
        std::istringstream fields(line);
        std::string slot, local, remote, state;
        fields >> slot >> local >> remote >> state;
        const std::size_t colon = local.find(':');
        // The port after the colon is hex, so "0100007F:1F90" gives 8080. Only the port is
        // compared, so a matching port on any local address counts.
        if (colon == std::string::npos ||
            std::stoul(local.substr(colon + 1), nullptr, 16) != localPort) {
            continue;
        }
        const unsigned code = static_cast<unsigned>(std::stoul(state, nullptr, 16));
        pending += code == kEstablished || code == kSynReceived || code == kCloseWait ? 1 : 0;
    }
    return pending;
}

}  // namespace blinkora::testing
