#pragma once
// A property an input broke: print what and stop, so the fuzzer keeps the input as a crash.
#include <cstdio>
#include <cstdlib>

inline void FuzzRequire(bool holds, const char* what) {
    if (!holds) {
        std::fprintf(stderr, "fuzz property broken: %s\n", what);
        std::abort();
    }
}
