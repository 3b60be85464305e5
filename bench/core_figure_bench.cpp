// Cost of drawing a character from its rig (posing the humanoid rig's walk, springs included,
// into one quad per bone) against picking a frame of a sheet, as the baked frames were shown.
#include <benchmark/benchmark.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/anim/figure.hpp"
#include "platform/anim/statelook.hpp"
#include "ratioreporter.hpp"

namespace {

// Paths start at the source tree, so the working directory does not matter. The parse accepts
// comments in the JSON and throws on bad text, which includes the empty stream of a file that did
// not open.
nlohmann::json ReadArt(const std::string& rel) {
    std::ifstream in(std::string(EIGHTFOLD_SOURCE_DIR) + "/assets/art/" + rel);
    return nlohmann::json::parse(in, nullptr, true, true);
}

/// The shipped humanoid rig walking, a part on every bone.
std::shared_ptr<const ef::Figure> Walker() {
    nlohmann::json rig = ReadArt("rigs/humanoid.json");
    nlohmann::json parts = nlohmann::json::array();
    // Box and uv are both 10 by 40.
    for (const auto& bone : rig["bones"])
        parts.push_back({{"bone", bone["name"]},
                         {"at", {1, 0, 0, 1, 0, 0}},
                         {"box", {-5, 0, 5, 40}},
                         {"uv", {0, 0, 10, 40}}});
    const nlohmann::json figure = {
        {"atlas", "art/walker/parts.png"},
        {"atlasSize", {64, 64}},
        {"canvas", {3, 3}},
        {"root", {0, 0}},
        {"scale", 1},
        {"rig", rig},
        {"animations",
         {{"walk", {{"pose", ReadArt("poses/humanoid.json")["animations"]["walk"]}}}}},
        {"parts", parts}};
    return ef::Figure::Read(figure, "walker");
}

void BM_FigurePose(benchmark::State& state) {
    // Built before the loop, so file reading and parsing stay out of the pose time.
    auto figure = Walker();
    std::vector<ef::MeshQuad> mesh;
    double t = 0;
    for (auto _ : state) {
        figure->BuildMesh(0, t, mesh);
        benchmark::DoNotOptimize(mesh.data());
        t += 1.0 / 60;
    }
    // Read after the loop, so it is the size the last BuildMesh left.
    state.counters["quads"] = static_cast<double>(mesh.size());
}
BENCHMARK(BM_FigurePose);

void BM_SheetCell(benchmark::State& state) {
    ef::StateLook look;
    look.sheet = "art/walker/walk.png";
    // Nine cells at 15 a second last 0.6 s; with t moving 1/60 s, a cell spans four iterations.
    look.count = 9;
    look.fps = 15;
    float t = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(look.CellAt(t));
        t += 1.0f / 60;
    }
}
BENCHMARK(BM_SheetCell);

void BM_FigureRead(benchmark::State& state) {
    // Each iteration reads and parses both JSON files again, besides building the figure.
    for (auto _ : state) benchmark::DoNotOptimize(Walker());
}
BENCHMARK(BM_FigureRead)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    return RunWithRatios(argc, argv, [](const RatioReporter& r) {
        // Both names must match the registered functions, or no ratio is printed. The 21 is fixed
        // text, not counted from the rig.
        r.PrintRatio("posing a 21-bone figure over picking a sheet's frame", "BM_FigurePose",
                     "BM_SheetCell");
    });
}
