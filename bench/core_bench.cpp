// Cost of one frame with many active objects carrying one script each, and of a find by tag.
#include <benchmark/benchmark.h>

#include "platform/engine.hpp"
#include "platform/log.hpp"
#include "platform/scene.hpp"
#include "platform/script.hpp"

namespace {

struct Ticker : ef::Script {
    float x = 0;
    void Update() override { x += 0.5f; }
};

// One frame runs before the timed loop, so work the engine does only on the first frame of the new
// scripts stays out of the figure.
void BM_Frame(benchmark::State& state) {
    ef::LogCapture quiet;
    ef::Engine engine;
    for (int i = 0; i < state.range(0); ++i)
        engine.world().CreateObject("o")->AddComponent<Ticker>();
    engine.RunFrame(1.0f / 60);
    for (auto _ : state) engine.RunFrame(1.0f / 60);
    // An item is one object in one frame: 100 iterations over 1000 objects count as 100000, which
    // makes the rates of both sizes comparable.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_Frame)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_FindWithTag(benchmark::State& state) {
    ef::Engine engine;
    for (int i = 0; i < state.range(0); ++i) engine.world().CreateObject("o")->SetTag("Untagged");
    // The only match is created last, so a search in creation order passes every "Untagged" object
    // first.
    engine.world().CreateObject("hero")->SetTag("Player");
    for (auto _ : state) benchmark::DoNotOptimize(ef::FindWithTag("Player"));
}
BENCHMARK(BM_FindWithTag)->Arg(10000);

// Here every object matches, so a search that stops at its first hit has little to do.
void BM_FindFirstOfManyTagged(benchmark::State& state) {
    ef::Engine engine;
    for (int i = 0; i < state.range(0); ++i) engine.world().CreateObject("m")->SetTag("Monster");
    for (auto _ : state) benchmark::DoNotOptimize(ef::FindWithTag("Monster"));
}
BENCHMARK(BM_FindFirstOfManyTagged)->Arg(10000);

}  // namespace

BENCHMARK_MAIN();
