#include "tests/reliability/loopback_resolver.h"

#include <arpa/inet.h>
#include <dlfcn.h>
#include <netdb.h>

#include <atomic>
#include <cstring>

namespace {

std::atomic<int> lookups{0};  // names and addresses looked up

using GetAddrInfo = int (*)(const char*, const char*, const addrinfo*, addrinfo**);
using GetNameInfo = int (*)(const sockaddr*, socklen_t, char*, socklen_t, char*, socklen_t, int);

template <typename Function>
Function systemFunction(const char* name) {
    return reinterpret_cast<Function>(::dlsym(RTLD_NEXT, name));
}

bool numericAddress(const char* node) {
    unsigned char address[sizeof(in6_addr)];
    return ::inet_pton(AF_INET, node, address) == 1 || ::inet_pton(AF_INET6, node, address) == 1;
}

}  // namespace

// These replace the C library's functions for the whole test program (the Qt network library
// calls them through the dynamic linker), so that no test here can send a query to a name
// server off this machine.
extern "C" int getaddrinfo(const char* node, const char* service, const addrinfo* hints,
                           addrinfo** result) {
    static const auto system = systemFunction<GetAddrInfo>("getaddrinfo");
    ++lookups;
    if (node == nullptr || numericAddress(node)) {
        return system(node, service, hints, result);
    }
    if (std::strcmp(node, "localhost") == 0) {
        return system("127.0.0.1", service, hints, result);
    }
    return EAI_NONAME;
}

extern "C" int getnameinfo(const sockaddr* address, socklen_t length, char* host,
                           socklen_t hostLength, char* service, socklen_t serviceLength,
                           int flags) {
    static const auto system = systemFunction<GetNameInfo>("getnameinfo");
    ++lookups;
    const int numeric = (flags & ~NI_NAMEREQD) | NI_NUMERICHOST | NI_NUMERICSERV;
    return system(address, length, host, hostLength, service, serviceLength, numeric);
}

namespace blinkora::testing {

int loopbackResolverLookups() {
    return lookups;
}

}  // namespace blinkora::testing
