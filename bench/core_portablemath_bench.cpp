// Cost of the program's own sine and cosine (platform/portablemath.hpp) against the C library's,
// over the angles of turning bodies. The engine takes the library's sincosf over for Box2D, so
// the library's own is looked up behind the program's.
#include <benchmark/benchmark.h>
#include <dlfcn.h>

#include <cmath>
#include <vector>

#include "platform/portablemath.hpp"
#include "ratioreporter.hpp"

namespace {

using SinCosFn = void (*)(float, float*, float*);

std::vector<float> Angles() {
    std::vector<float> a(4096);
    for (std::size_t i = 0; i < a.size(); ++i) a[i] = 4.0f * static_cast<float>(std::sin(0.37 * i));
    return a;
}

void BM_PortableSinCos(benchmark::State& state) {
    const std::vector<float> angles = Angles();
    for (auto _ : state)
        for (float x : angles) {
            float s = 0, c = 0;
            ef::SinCos(x, s, c);
            benchmark::DoNotOptimize(s);
            benchmark::DoNotOptimize(c);
        }
    state.SetItemsProcessed(state.iterations() * static_cast<long>(angles.size()));
}
BENCHMARK(BM_PortableSinCos);

void BM_LibrarySinCos(benchmark::State& state) {
    auto library = reinterpret_cast<SinCosFn>(dlsym(RTLD_NEXT, "sincosf"));
    if (!library) return state.SkipWithError("no sincosf behind the program's");
    const std::vector<float> angles = Angles();
    for (auto _ : state)
        for (float x : angles) {
            float s = 0, c = 0;
            library(x, &s, &c);
            benchmark::DoNotOptimize(s);
            benchmark::DoNotOptimize(c);
        }
    state.SetItemsProcessed(state.iterations() * static_cast<long>(angles.size()));
}
BENCHMARK(BM_LibrarySinCos);

}  // namespace

int main(int argc, char** argv) {
    return RunWithRatios(argc, argv, [](const RatioReporter& r) {
        r.PrintRatio("program's sine and cosine over the C library's", "BM_PortableSinCos",
                     "BM_LibrarySinCos");
    });
}
