// A real level drawn offscreen with the generated pictures: where the fight is, the screen
// shows drawn characters (outlines, shading, soft edges), not a few flat boxes.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "platform/desktop/desktop.hpp"
#include "platform/session.hpp"

namespace fs = std::filesystem;

TEST(LevelScreenshot, TheFightShowsManyColours) {
    const fs::path root = fs::temp_directory_path() / ("ef-levelshot-" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root / "data");
    ef::LaunchOptions o;
    o.assetsDir = (fs::path(EIGHTFOLD_SOURCE_DIR) / "assets").string();
    o.dataDir = (root / "data").string();
    o.screenshot = (root / "level.png").string();
    o.scene = "3";
    o.frames = 300;  // the first wave has come in
    o.seed = 1;
    o.seedGiven = true;
    {
        ef::Session session(o);
        ASSERT_TRUE(session.Init());
        ASSERT_TRUE(session.LoadStartScene());
        ASSERT_EQ(ef::RunDesktop(session), 0);
    }
    SDL_Surface* loaded = IMG_Load(o.screenshot.c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    SDL_Surface* img = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    // The band where hero and enemies stand, clear of the HUD and the buttons.
    std::set<Uint32> colours;
    for (int y = 430; y < 600; ++y)
        for (int x = 380; x < 880; ++x) {
            const Uint8* p = static_cast<const Uint8*>(img->pixels) + y * img->pitch + x * 4;
            colours.insert(static_cast<Uint32>(p[0]) << 16 | static_cast<Uint32>(p[1]) << 8 | p[2]);
        }
    SDL_FreeSurface(img);
    fs::remove_all(root);
    EXPECT_GT(colours.size(), 150u) << "flat boxes give a handful of colours; drawn figures give hundreds";
}
