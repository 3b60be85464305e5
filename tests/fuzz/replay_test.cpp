// Every input the fuzzer once broke a loader with, and every seed it starts from, goes through
// the same entry point again: a fixed crash stays fixed (under `make asan` with the sanitizers).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "fuzz/fuzztargets.hpp"

namespace {

namespace fs = std::filesystem;
// Feeds stored files back through the fuzz targets, matching each target by name to its seed
// folder and to a regression folder. The results of a run are not inspected: a crash or a
// sanitizer report is what fails the test.
const fs::path kTop = EIGHTFOLD_SOURCE_DIR;
const fs::path kRegressions = kTop / "tests/fuzz-regressions";

// Binary mode keeps the bytes as the fuzzer wrote them. A file that cannot be opened gives an
// empty string.
std::string ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// target -> seed folder, as tools/fuzz.sh reads it.
std::vector<std::pair<std::string, fs::path>> SeedList() {
    std::vector<std::pair<std::string, fs::path>> list;
    std::ifstream in(kTop / "fuzz/seeds.list");
    for (std::string line; std::getline(in, line);) {
        // A comment line must have its # in the first column.
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        std::string target, folder;
        fields >> target >> folder;
        list.emplace_back(target, kTop / folder);
    }
    return list;
}

// Returns the number of files run, and 0 for a folder that does not exist, so the caller decides
// whether that is an error.
int ReplayFolder(const fuzz::Target& target, const fs::path& folder) {
    int replayed = 0;
    if (!fs::is_directory(folder)) return replayed;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (!entry.is_regular_file()) continue;
        SCOPED_TRACE(entry.path().string());
        target.run(ReadBytes(entry.path()));
        ++replayed;
    }
    return replayed;
}

TEST(FuzzReplay, SeedListNamesEveryTargetOnceWithItsSeeds) {
    int count = 0;
    const fuzz::Target* targets = fuzz::Targets(count);
    const auto list = SeedList();
    // Must stop the test on a mismatch, because the loop indexes the list by target number.
    ASSERT_EQ(list.size(), static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        EXPECT_EQ(list[i].first, targets[i].name) << "seeds.list keeps the targets' order";
        EXPECT_TRUE(fs::is_directory(list[i].second)) << list[i].second;
    }
}

TEST(FuzzReplay, EveryRegressionFolderIsATarget) {
    // Having no regressions at all is a pass.
    if (!fs::is_directory(kRegressions)) return;
    for (const auto& entry : fs::directory_iterator(kRegressions))
        EXPECT_NE(fuzz::FindTarget(entry.path().filename().string()), nullptr)
            << entry.path() << " would never be replayed";
}

TEST(FuzzReplay, SeedsAndFoundCrashesGoThroughTheirLoaders) {
    for (const auto& [name, seeds] : SeedList()) {
        const fuzz::Target* target = fuzz::FindTarget(name);
        ASSERT_NE(target, nullptr) << name;
        // Seeds are required, but the count for regressions is ignored, as a target may have none.
        EXPECT_GT(ReplayFolder(*target, seeds), 0) << name << ": no seeds in " << seeds;
        ReplayFolder(*target, kRegressions / name);
    }
}

}  // namespace
