// One libFuzzer harness; the build names its target with EIGHTFOLD_FUZZ_TARGET.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "fuzz/fuzztargets.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The lookup runs once, on the first input, and later inputs reuse the pointer. An unknown
    // name aborts at once.
    static const fuzz::Target* target = [] {
        const fuzz::Target* t = fuzz::FindTarget(EIGHTFOLD_FUZZ_TARGET);
        if (!t) std::fprintf(stderr, "no fuzz target \"%s\"\n", EIGHTFOLD_FUZZ_TARGET), std::abort();
        return t;
    }();
    // The size travels with the pointer, since the bytes have no terminating zero.
    target->run({reinterpret_cast<const char*>(data), size});
    return 0;
}
