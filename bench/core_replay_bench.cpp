// Cost of recording a replay, per frame: a level-like crowd of objects run with the recorder
// and without (the recorder keeps the frame's time and input, and every kDigestEvery frames
// digests the state), and with a touch going down and up in each frame. Then the size of a
// minute of replay, from the shipped recordings (tests/replays/, when run from the top of the
// tree as `make bench` does).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/engine.hpp"
#include "platform/input/input.hpp"
#include "platform/log.hpp"
#include "platform/replay/replayfile.hpp"
#include "platform/replay/replayrecorder.hpp"
#include "platform/replay/statedigest.hpp"
#include "platform/storage/atomicfile.hpp"
#include "ratioreporter.hpp"

namespace {

void Crowd(ef::Engine& engine, int count) {
    ef::World& w = engine.world();
    for (int i = 0; i < count; ++i) {
        ef::GameObject* a = w.CreateObject("enemy");
        a->transform().SetPosition({static_cast<float>(i), 1, 0});
        w.CreateObject("part")->SetParent(a);
    }
    engine.RunFrame(1.0f / 60);
}

void BM_Frame(benchmark::State& state) {
    ef::LogCapture quiet;
    ef::Engine engine;
    Crowd(engine, 400);
    std::optional<ef::ReplayRecorder> recorder;
    const std::string file = (std::filesystem::temp_directory_path() / "eightfold-bench.efr").string();
    if (state.range(0)) recorder.emplace(engine), recorder->StartWhole(file, 0, "");
    long frames = 0;
    for (auto _ : state) {
        if (state.range(1)) ef::Input::PointerDown(1, {100, 600}), ef::Input::PointerUp(1, {100, 600});
        engine.RunFrame(1.0f / 60);
        // A long run's frames pile up in memory; start again as a level would.
        if (recorder && ++frames % 36000 == 0) state.PauseTiming(), recorder->StartWhole(file, 0, ""), state.ResumeTiming();
    }
    state.SetLabel(state.range(0) ? "recording" : "not recording");
}
BENCHMARK(BM_Frame)->Args({0, 0})->Args({1, 0})->Args({0, 1})->Args({1, 1})->Unit(benchmark::kMicrosecond);

void BM_Digest(benchmark::State& state) {
    ef::LogCapture quiet;
    ef::Engine engine;
    Crowd(engine, 400);
    for (auto _ : state) benchmark::DoNotOptimize(ef::StateDigest(engine.world()));
}
BENCHMARK(BM_Digest)->Unit(benchmark::kMicrosecond);

/// Bytes of replay a minute of play takes, over the shipped recordings.
void PrintMinuteSize() {
    std::error_code ec;
    double bytes = 0, seconds = 0;
    for (const auto& e : std::filesystem::directory_iterator("tests/replays", ec)) {
        auto data = ef::ReadFile(e.path());
        std::string error;
        auto r = data ? ef::DecodeReplay(*data, error) : std::nullopt;
        if (!r) continue;
        bytes += static_cast<double>(data->size());
        for (const ef::ReplayFrame& f : r->frames) seconds += f.dt;
    }
    if (seconds > 0)
        std::printf("replay size: %.1f kB a minute of play (%.0f s recorded in tests/replays)\n",
                    bytes / 1024 / (seconds / 60), seconds);
}

}  // namespace

int main(int argc, char** argv) {
    return RunWithRatios(argc, argv, [](const RatioReporter& r) {
        r.PrintRatio("frame recording / not, quiet", "BM_Frame/1/0", "BM_Frame/0/0");
        r.PrintRatio("frame recording / not, a touch a frame", "BM_Frame/1/1", "BM_Frame/0/1");
        PrintMinuteSize();
    });
}
