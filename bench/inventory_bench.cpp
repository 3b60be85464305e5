// Cost of the inventory's whole-file saves and loads as the list grows: every pickup and equip
// rewrites the file (flushed to disk), and every screen visit reads it back.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

#include "inventory/inventorystore.hpp"
#include "platform/assets.hpp"
#include "platform/log.hpp"
#include "platform/storage/datafolder.hpp"

namespace {

/// A throw-away data folder holding an inventory of n copies of one item.
struct Folder {
    std::filesystem::path path;
    InventoryStore store;

    explicit Folder(int n) : path(make()), store(made(path)) {
        for (int i = 0; i < n; ++i) store.Items.push_back(ItemCatalog::Find(101));
        store.SaveInventory();
    }
    ~Folder() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    static std::filesystem::path make() {
        std::string tmpl =
            (std::filesystem::temp_directory_path() / "eightfold-bench-XXXXXX").string();
        return ::mkdtemp(tmpl.data()) ? tmpl : "";
    }
    static InventoryStore made(const std::filesystem::path& p) {
        ef::DataFolder::SetRoot(p);
        return InventoryStore();
    }
};

void Setup() {
    static const bool done = [] {
        ef::Log::SetSink([](const ef::LogLine&) {});
        return ef::Assets::Locate();
    }();
    (void)done;
}

void BM_AddSavesTheWholeList(benchmark::State& state) {
    Setup();
    Folder folder(static_cast<int>(state.range(0)));
    const Item* ring = ItemCatalog::Find(601);
    for (auto _ : state) {
        folder.store.Add(ring);
        state.PauseTiming();
        folder.store.Items.pop_back();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_AddSavesTheWholeList)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_LoadInventory(benchmark::State& state) {
    Setup();
    Folder folder(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        folder.store.LoadInventory();
        benchmark::DoNotOptimize(folder.store.Items.data());
    }
}
BENCHMARK(BM_LoadInventory)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
