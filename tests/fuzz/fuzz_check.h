#pragma once

#include <cstdio>
#include <cstdlib>

// Ends the run when an expected property does not hold. libFuzzer treats the abort as a
// finding and saves the input that caused it.
#define FUZZ_CHECK(condition)                                                                  \
    do {                                                                                       \
        if (!(condition)) {                                                                    \
            std::fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, #condition); \
            std::abort();                                                                      \
        }                                                                                      \
    } while (false)
