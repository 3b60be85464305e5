// The scene checker's length rule: a scene file past the limit is named with its length, one at
// the limit passes, and a last line without its newline still counts.
#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "scenelength.hpp"

namespace fs = std::filesystem;
using ::testing::ElementsAre;

namespace {

/// A scratch scenes folder, gone with the fixture.
class SceneLengthTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("ef-scenelength-" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    void Write(const std::string& name, int lines, bool lastNewline = true) {
        std::ofstream out(dir_ / name, std::ios::binary);
        for (int i = 0; i < lines; ++i) out << "{}" << (i + 1 < lines || lastNewline ? "\n" : "");
    }
    fs::path dir_;
};

TEST_F(SceneLengthTest, NamesEachLongSceneFileWithItsLength) {
    Write("short.json", 12);
    Write("atlimit.json", eftools::kMaxSceneLines);
    Write("long.json", eftools::kMaxSceneLines + 1);
    Write("alsolong.json", 1105);
    Write("notes.txt", 900);  // not a scene file
    EXPECT_THAT(eftools::LongSceneFiles(dir_, "scenes"),
                ElementsAre("scenes/alsolong.json: 1105 lines, more than 400; place templates for its repeated blocks",
                            "scenes/long.json: 401 lines, more than 400; place templates for its repeated blocks"));
}

TEST_F(SceneLengthTest, ALastLineWithoutNewlineCounts) {
    Write("unended.json", eftools::kMaxSceneLines + 1, false);
    Write("ended.json", eftools::kMaxSceneLines, true);
    EXPECT_EQ(eftools::CountLines(dir_ / "unended.json"), eftools::kMaxSceneLines + 1);
    EXPECT_EQ(eftools::CountLines(dir_ / "ended.json"), eftools::kMaxSceneLines);
    EXPECT_EQ(eftools::LongSceneFiles(dir_, "scenes").size(), 1u);
}

}  // namespace
