#pragma once

namespace blinkora::testing {

// Name look-ups of a test program linked with loopback_resolver.cpp never leave the machine:
// the program's getaddrinfo and getnameinfo replace the system's. Numeric addresses are
// answered as the system would; "localhost" is 127.0.0.1; every other name gets "no such
// host", as any resolver answers for the reserved ".invalid" names (no resolver is asked).
// Reverse look-ups answer with the numeric address.

// How many names were looked up so far, numeric ones included.
int loopbackResolverLookups();

}  // namespace blinkora::testing
