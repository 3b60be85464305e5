// The art generator: the shipped sources load and draw, poses turn the way the files say, faults
// in the sources name their file, output repeats exactly, and the animation data matches the
// figures the build made.
#include <SDL.h>
#include <SDL_image.h>
#include <gmock/gmock.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <sstream>

#include "art.hpp"
#include "platform/anim/animcontrollers.hpp"
#include "platform/anim/figure.hpp"
#include "platform/assets.hpp"
#include "render.hpp"

namespace fs = std::filesystem;
using ::testing::HasSubstr;

namespace {

// The shipped sources, used by the first two tests; the ArtFolder tests write a folder of their
// own instead.
const fs::path kArt = fs::path(EIGHTFOLD_SOURCE_DIR) / "assets" / "art";

using Surface = std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)>;

// Takes ownership of the surface that RenderFrame returns. A failed draw is recorded with its
// message but still returned as null, because a function with a return value cannot use ASSERT. An
// unknown character name throws from at().
Surface Frame(const art::Library& lib, const std::string& character, const std::string& output, int frame = 0) {
    std::string message;
    SDL_Surface* s = art::RenderFrame(lib, lib.characters().at(character), output, frame, message);
    EXPECT_NE(s, nullptr) << character << "/" << output << ": " << message;
    return Surface(s, SDL_FreeSurface);
}

Uint8 AlphaAt(const SDL_Surface* s, int x, int y) {
    // Rows are pitch bytes apart, which may be more than four times the width. With a pitch of
    // 480, pixel (100, 60) has its alpha at byte 60 * 480 + 100 * 4 + 3 = 29203. Coordinates are
    // not checked.
    return static_cast<const Uint8*>(s->pixels)[y * s->pitch + x * 4 + 3];  // RGBA32
}

int Opaque(const SDL_Surface* s) {
    int n = 0;
    // Even the faintest alpha counts, so soft edges are included.
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x) n += AlphaAt(s, x, y) > 0;
    return n;
}

bool TouchesEdge(const SDL_Surface* s) {
    // The top and bottom rows are looked at first, then the left and right columns; one pixel that
    // is not fully transparent is enough.
    for (int x = 0; x < s->w; ++x)
        if (AlphaAt(s, x, 0) || AlphaAt(s, x, s->h - 1)) return true;
    for (int y = 0; y < s->h; ++y)
        if (AlphaAt(s, 0, y) || AlphaAt(s, s->w - 1, y)) return true;
    return false;
}

/// Share of pixels whose colour differs by more than a little.
double Differs(const SDL_Surface* a, const SDL_Surface* b) {
    // Pictures of different sizes count as wholly different, which also keeps the loops below
    // within both surfaces.
    if (a->w != b->w || a->h != b->h) return 1;
    int n = 0;
    for (int y = 0; y < a->h; ++y)
        for (int x = 0; x < a->w; ++x) {
            const Uint8* p = static_cast<const Uint8*>(a->pixels) + y * a->pitch + x * 4;
            const Uint8* q = static_cast<const Uint8*>(b->pixels) + y * b->pitch + x * 4;
            int d = 0;
            // The largest difference over the four channels decides, alpha included. A red of 200
            // against 220 gives 20 and passes as equal; against 230 it gives 30 and the pixel
            // counts.
            for (int c = 0; c < 4; ++c) d = std::max(d, std::abs(p[c] - q[c]));
            n += d > 24;
        }
    return static_cast<double>(n) / (a->w * a->h);
}

const SDL_Color kBehind{200, 200, 190, 255};  ///< behind the figures compared

/// Pixels of either picture with no pixel of a like colour within a pixel of it in the other,
/// as a share of the pixels the figure covers: a part out of place or missing counts, edges
/// resampled a little differently do not.
double DiffersBeyondAPixel(const SDL_Surface* a, const SDL_Surface* b) {
    if (a->w != b->w || a->h != b->h) return 1;
    auto px = [](const SDL_Surface* s, int x, int y) { return static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * 4; };
    auto unmatched = [&](const SDL_Surface* p, const SDL_Surface* q) {
        int n = 0;
        for (int y = 0; y < p->h; ++y)
            for (int x = 0; x < p->w; ++x) {
                int best = 255;
                for (int dy = -1; dy <= 1 && best > 40; ++dy)
                    for (int dx = -1; dx <= 1 && best > 40; ++dx) {
                        const int qx = std::clamp(x + dx, 0, q->w - 1), qy = std::clamp(y + dy, 0, q->h - 1);
                        int d = 0;
                        for (int c = 0; c < 4; ++c) d = std::max(d, std::abs(px(p, x, y)[c] - px(q, qx, qy)[c]));
                        best = std::min(best, d);
                    }
                n += best > 40;
            }
        return n;
    };
    int covered = 0;
    for (int y = 0; y < a->h; ++y)
        for (int x = 0; x < a->w; ++x) covered += px(a, x, y)[0] != kBehind.r || px(a, x, y)[1] != kBehind.g || px(a, x, y)[2] != kBehind.b;
    return static_cast<double>(std::max(unmatched(a, b), unmatched(b, a))) / std::max(1, covered);
}

const char* const kHeroes[] = {"kaeln", "qorviku", "grothan", "lissen", "miravel", "corvan", "duvarn", "sundral"};

}  // namespace

TEST(ShippedArt, EveryCharacterDrawsItsFirstFrameAndHeroesDifferAtAGlance) {
    art::Library lib(kArt);
    // At least 19 characters, so that adding more does not fail the test.
    ASSERT_GE(lib.characters().size(), 8u + 3 + 8);
    for (const auto& [name, c] : lib.characters()) {
        // The first entry of the character's output list is drawn, so a character needs at least
        // one output.
        Surface f = Frame(lib, name, c.outputs.front().first);
        ASSERT_TRUE(f);
        EXPECT_EQ(f->w, c.PixelW());
        // More than half a percent of the canvas must be drawn on: for 120 by 120 pixels, more
        // than 72.
        EXPECT_GT(Opaque(f.get()), f->w * f->h / 200) << name << " draws next to nothing";
    }
    // Figures stand whole inside their canvas; a part poking out would be cut off on screen.
    std::vector<Surface> idles;
    for (const char* hero : kHeroes) {
        // Pushed in the order of kHeroes, so that an index means the same hero in both lists when
        // the pairs are compared below.
        idles.push_back(Frame(lib, hero, "idle"));
        EXPECT_FALSE(TouchesEdge(idles.back().get())) << hero;
    }
    // For these figures only the first frame of "idle" and "walk" is checked; outputs with other
    // names are passed over.
    for (const char* figure : {"grunt", "brute", "bat", "drevok", "vexlord3", "boss1", "vexlord5", "boss2", "vexlord6", "bossattack", "vexlord1"})
        for (const auto& [out, anim] : lib.characters().at(figure).outputs)
            if (out == "idle" || out == "walk") {
                // The temporary surface lives until the end of the full expression, so the raw
                // pointer stays valid during the call.
                EXPECT_FALSE(TouchesEdge(Frame(lib, figure, out).get())) << figure << " " << out;
            }
    // Starting at i + 1 compares each pair once, 28 pairs for eight heroes. The share is taken of
    // the whole canvas, empty background included, so 2 percent is a larger part of the figure
    // itself.
    for (std::size_t i = 0; i < idles.size(); ++i)
        for (std::size_t j = i + 1; j < idles.size(); ++j)
            EXPECT_GT(Differs(idles[i].get(), idles[j].get()), 0.02) << kHeroes[i] << " looks like " << kHeroes[j];
}

// Compares names only: it gathers the outputs of a hero and looks for the required ones among
// them. The 13 common states apply to all heroes; "kaeln" needs nine more for two sets of
// specials, the others four more. Additional outputs do no harm.
TEST(ShippedArt, HeroesHaveEveryStateTheirControllersPlay) {
    art::Library lib(kArt);
    const std::set<std::string> common = {"idle", "run", "dash", "jump", "fall", "breathing", "hurt", "death",
                                          "autoattack1", "autoattack2", "autoattack3", "autoattack4", "autoattack5"};
    for (const char* hero : kHeroes) {
        std::set<std::string> have;
        for (auto& [out, anim] : lib.characters().at(hero).outputs) have.insert(out);
        std::set<std::string> want = common;
        if (std::string(hero) == "kaeln")
            for (const char* s : {"waterspecial1", "waterspecial2", "waterspecial3", "waterspecial4", "kaelnorwaterattack4",
                                  "firespecial1", "firespecial2", "firespecial3", "firespecial4"})
                want.insert(s);
        else
            for (const char* s : {"special1", "special2", "special3", "special4"}) want.insert(s);
        for (const std::string& s : want) EXPECT_TRUE(have.count(s)) << hero << " has no " << s;
    }
}

/// A small art folder written for one test: a two-bone rig, one shape, one character.
class ArtFolder : public ::testing::Test {
protected:
    ArtFolder() {
        // The process id and the test name keep tests that run at the same time out of each
        // other's folders.
        dir = fs::temp_directory_path() / ("ef-art-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an earlier run with the same process id may have left behind.
        fs::remove_all(dir);
        // The rig, shape, poses and character refer to one another by name: the character "stick"
        // uses the rig and poses "stick", and its bone "arm" carries the part "bar". Renaming one
        // of them means changing the others.
        write("rigs/stick.json", R"({ "bones": [ { "name": "root" },
            { "name": "arm", "parent": "root", "at": [0, 0], "length": 50, "limits": [-45, 120] } ] })");
        write("parts/bar.svg", R"(<rect x="-4" y="0" width="8" height="50" fill="@paint"/>)");
        // "swing" gives no angle at its first key, so the arm starts from rest there and reaches
        // 90 at its end.
        write("poses/stick.json", R"({ "animations": {
            "still": { "length": 1, "loop": true, "fps": 2, "keys": [ { "t": 0 } ] },
            "forward": { "length": 1, "fps": 2, "keys": [ { "t": 0, "bones": { "arm": 90 } } ] },
            "back": { "length": 1, "fps": 2, "keys": [ { "t": 0, "bones": { "arm": -90 } } ] },
            "swing": { "length": 1, "fps": 4, "keys": [ { "t": 0, "ease": "linear" }, { "t": 1, "bones": { "arm": 90 } } ] } } })");
        // A canvas of 1.2 at 100 pixels per unit gives the 120 pixels that the pixel positions in
        // the tests count on.
        write("characters/stick.json", R"({ "rig": "stick", "canvas": [1.2, 1.2], "ppm": 100,
            "palette": { "paint": "#e04040" }, "parts": { "arm": "bar" },
            "animations": { "still": "still", "forward": "forward", "back": "back", "swing": "swing" } })");
    }
    ~ArtFolder() override { fs::remove_all(dir); }
    void write(const std::string& rel, const std::string& text) {
        fs::create_directories((dir / rel).parent_path());
        // The stream is a temporary that closes at the end of the statement, so the text is
        // written out before a library reads the file.
        std::ofstream(dir / rel) << text;
    }
    fs::path dir;
};

TEST_F(ArtFolder, PositiveAnglesSwingAHangingBoneForwardWithinItsLimits) {
    art::Library lib(dir);
    // 120 px square, origin in the middle; the bar is 50 cm = 50 px long.
    struct Case {
        const char* pose;
        int x, y;  ///< a pixel the bar must cover
        int ex, ey;  ///< and one it must leave empty
    };
    const Case cases[] = {
        {"still", 60, 100, 100, 60},   // hangs down
        {"forward", 100, 60, 60, 100},  // turned counter-clockwise: points right (forward)
        {"back", 39, 81, 20, 60},       // -90 is past the -45 limit: stops on the diagonal back-down
    };
    for (const Case& c : cases) {
        Surface f = Frame(lib, "stick", c.pose);
        EXPECT_GT(AlphaAt(f.get(), c.x, c.y), 200) << c.pose;
        EXPECT_EQ(AlphaAt(f.get(), c.ex, c.ey), 0) << c.pose;
    }
    // A one-shot of 1 s at 4 fps has frames at 0, 0.25, 0.5 and its end.
    const art::PoseAnim& swing = lib.poses("stick").at("swing");
    EXPECT_EQ(art::FrameCount(swing), 4);
    EXPECT_DOUBLE_EQ(art::FrameTime(swing, 3), 1.0);
    Surface last = Frame(lib, "stick", "swing", 3);
    EXPECT_GT(AlphaAt(last.get(), 100, 60), 200) << "the last frame shows the end pose";
}

TEST(PoseTiming, FramesCoverTheAnimationAndEasingsShapeTheWay) {
    // The frames the tool looks at (--frame, and the sizes the atlas keeps): a loop's fill its
    // length, a one-shot's start every 1 / fps and the last one shows its end.
    struct Case {
        double length, fps;
        bool loop;
        int frames;
    };
    const Case cases[] = {{0.35, 12, false, 5}, {1.0, 12, false, 12}, {0.6, 15, false, 9}, {0.4, 15, true, 6}, {1.0, 12, true, 12}};
    for (const Case& c : cases) {
        art::PoseAnim a;
        a.length = c.length;
        a.fps = c.fps;
        a.loop = c.loop;
        EXPECT_EQ(art::FrameCount(a), c.frames) << c.length << " s at " << c.fps;
        EXPECT_DOUBLE_EQ(art::FrameTime(a, c.frames - 1), c.loop ? c.length * (c.frames - 1) / c.frames : c.length);
    }
    struct EaseCase {
        const char* kind;
        double half;
    };
    for (const EaseCase& e : {EaseCase{"linear", 0.5}, {"in", 0.25}, {"out", 0.75}, {"inout", 0.5}, {"step", 0}}) {
        EXPECT_DOUBLE_EQ(ef::eased(ef::easingNamed(e.kind), 0.5), e.half) << e.kind;
        EXPECT_DOUBLE_EQ(ef::eased(ef::easingNamed(e.kind), 0), 0) << e.kind;
    }
}

// Puts one faulty file at a time into the otherwise good folder and loads the library. The load
// itself must throw, and its message must hold both the fault and the file's path within the
// folder, so that an artist can find it.
TEST_F(ArtFolder, FaultsInTheSourcesNameTheFileAndTheFault) {
    struct Case {
        const char* file;
        const char* text;
        const char* error;
    };
    // The order of checking matters too: with "root" given twice the "arm" is gone as well, which
    // poses and character still name, yet the rig's own fault must be the one reported.
    const Case cases[] = {
        {"rigs/stick.json", R"({ "bones": [ { "name": "arm", "parent": "root" } ] })", "parent \"root\" not above it"},
        {"rigs/stick.json", R"({ "bones": [ { "name": "root" }, { "name": "root" } ] })", "bone \"root\" twice"},
        {"rigs/stick.json", R"({ "bones": [ { "name": "root" }, { "name": "arm", "parent": "root", "limits": [10, -10] } ] })",
         "\"limits\" is [low, high]"},
        {"characters/stick.json", R"({ "rig": "stick", "palette": {}, "parts": { "arm": "bar" }, "animations": { "still": "still" } })",
         "palette has no colour \"paint\""},
        {"characters/stick.json", R"({ "rig": "stick", "palette": { "paint": "red" }, "animations": { "still": "still" } })", "bad colour \"red\""},
        {"characters/stick.json", R"({ "rig": "stick", "parts": { "leg": "bar" }, "animations": { "still": "still" } })",
         "parts on unknown bone \"leg\""},
        {"characters/stick.json", R"({ "rig": "stick", "parts": { "arm": "cube" }, "animations": { "still": "still" } })",
         "unknown part shape \"cube\""},
        {"characters/stick.json", R"({ "rig": "tripod", "animations": { "still": "still" } })", "unknown rig \"tripod\""},
        {"characters/stick.json", R"({ "rig": "stick", "animations": { "wave": "wave" } })", "no pose animation \"wave\""},
        {"poses/stick.json", R"({ "animations": { "still": { "keys": [ { "t": 0.5 }, { "t": 0.2 } ] } } })", "keys must go forward in time"},
        {"poses/stick.json", R"({ "animations": { "still": { "keys": [ { "t": 0, "ease": "bounce" } ] } } })", "unknown easing \"bounce\""},
        {"poses/stick.json", R"({ "animations": { "still": { "keys": [ { "t": 0, "bones": { "leg": 3 } } ] } } })", "unknown bone \"leg\""},
        {"poses/stick.json", R"({ "animations": { "still": { "length": 0, "keys": [ { "t": 0 } ] } } })", "length and fps must be above 0"},
    };
    for (const Case& c : cases) {
        // The good file is set aside under a second name and moved back over the faulty one after
        // the check, so that a case starts without the fault of the one before.
        fs::path keep = dir / (std::string(c.file) + ".keep");
        fs::copy_file(dir / c.file, keep, fs::copy_options::overwrite_existing);
        write(c.file, c.text);
        try {
            art::Library lib(dir);
            // Reached only when the constructor did not throw; the failure is added without
            // leaving the test, so the file is still put back and the remaining cases run.
            ADD_FAILURE() << c.file << " " << c.text << ": no error";
        } catch (const std::exception& e) {
            EXPECT_THAT(e.what(), HasSubstr(c.error)) << c.text;
            EXPECT_THAT(e.what(), HasSubstr(c.file)) << c.text;
        }
        fs::rename(keep, dir / c.file);
    }
}

TEST_F(ArtFolder, TheFigureCoversWhatTheFrameShows) {
    // The engine draws the atlas's parts where the pose puts them: the quads' box is the box of
    // the pixels a whole frame of the same pose covers, to a pixel or two of clear edge (a little
    // more for a turned part: its rounded corners leave the quad's corners clear).
    art::Library lib(dir);
    ASSERT_TRUE(art::GenerateAll(lib, dir / "out", 1));
    std::ifstream in(dir / "out" / "stick" / "figure.json");
    auto figure = ef::Figure::Read(nlohmann::json::parse(in), "stick");
    for (auto [pose, slack] : {std::pair{"still", 2.5}, {"forward", 2.5}, {"back", 4.0}}) {
        Surface f = Frame(lib, "stick", pose);
        int x0 = f->w, y0 = f->h, x1 = -1, y1 = -1;
        for (int y = 0; y < f->h; ++y)
            for (int x = 0; x < f->w; ++x)
                if (AlphaAt(f.get(), x, y)) x0 = std::min(x0, x), x1 = std::max(x1, x + 1), y0 = std::min(y0, y), y1 = std::max(y1, y + 1);
        std::vector<ef::MeshQuad> mesh;
        figure->BuildMesh(figure->animationIndex(pose), 0, mesh);
        ASSERT_EQ(mesh.size(), 1u) << pose;
        float mx0 = 1e9f, my0 = 1e9f, mx1 = -1e9f, my1 = -1e9f;
        for (ef::Vec2 c : mesh[0].corners) {
            const float px = (c.x + 0.5f) * static_cast<float>(f->w), py = (0.5f - c.y) * static_cast<float>(f->h);
            mx0 = std::min(mx0, px), mx1 = std::max(mx1, px), my0 = std::min(my0, py), my1 = std::max(my1, py);
        }
        EXPECT_NEAR(mx0, x0, slack) << pose;
        EXPECT_NEAR(mx1, x1, slack) << pose;
        EXPECT_NEAR(my0, y0, slack) << pose;
        EXPECT_NEAR(my1, y1, slack) << pose;
    }
}

TEST_F(ArtFolder, GeneratingTwiceWritesTheSameBytes) {
    art::Library lib(dir);
    const fs::path a = dir / "out-a", b = dir / "out-b";
    ASSERT_TRUE(art::GenerateAll(lib, a, 3));
    ASSERT_TRUE(art::GenerateAll(lib, b, 1));
    auto bytes = [](const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    };
    int files = 0;
    for (const auto& e : fs::recursive_directory_iterator(a)) {
        if (!e.is_regular_file()) continue;
        ++files;
        fs::path twin = b / fs::relative(e.path(), a);
        EXPECT_EQ(bytes(e.path()), bytes(twin)) << fs::relative(e.path(), a);
    }
    EXPECT_EQ(files, 2 + 2) << "the atlas and the figure, the manifest and the stamp";
}

TEST_F(ArtFolder, AnEarlierRunsLeftoversGoAndAForeignFolderKeepsItsFiles) {
    art::Library lib(dir);
    const fs::path out = dir / "out", other = dir / "other";
    ASSERT_TRUE(art::GenerateAll(lib, out, 1));
    std::ofstream(out / "stick" / "idle.png") << "a frame sheet of an older build";
    std::ofstream(out / "gone.json") << "{}";
    fs::create_directories(other);
    std::ofstream(other / "notes.txt") << "not ours";
    ASSERT_TRUE(art::GenerateAll(lib, out, 1));
    ASSERT_TRUE(art::GenerateAll(lib, other, 1));
    EXPECT_FALSE(fs::exists(out / "stick" / "idle.png"));
    EXPECT_FALSE(fs::exists(out / "gone.json"));
    EXPECT_TRUE(fs::exists(out / "stick" / "figure.json"));
    EXPECT_TRUE(fs::exists(other / "notes.txt")) << "a folder without the stamp is not emptied";
}

/// A picture over a plain background, as the game shows it (soft edges blend with what is behind).
Surface OverBackground(const SDL_Surface* picture) {
    Surface out(SDL_CreateRGBSurfaceWithFormat(0, picture->w, picture->h, 32, SDL_PIXELFORMAT_RGBA32), SDL_FreeSurface);
    SDL_FillRect(out.get(), nullptr, SDL_MapRGBA(out->format, kBehind.r, kBehind.g, kBehind.b, 255));
    SDL_Surface* copy = SDL_DuplicateSurface(const_cast<SDL_Surface*>(picture));
    SDL_SetSurfaceBlendMode(copy, SDL_BLENDMODE_BLEND);
    SDL_BlitSurface(copy, nullptr, out.get(), nullptr);
    SDL_FreeSurface(copy);
    return out;
}

/// A figure posed at t drawn the way the game draws a screenshot: its atlas's parts through the
/// software renderer at twice the size, halved; target is twice the baked frame's size.
Surface DrawFigure(const ef::Figure& figure, int animation, double t, SDL_Texture* atlas, SDL_Renderer* r,
                   SDL_Surface* target) {
    SDL_SetRenderDrawColor(r, kBehind.r, kBehind.g, kBehind.b, 255);
    SDL_RenderClear(r);
    std::vector<ef::MeshQuad> mesh;
    figure.BuildMesh(animation, t, mesh);
    std::vector<SDL_Vertex> v;
    std::vector<int> index;
    const float w = static_cast<float>(target->w), h = static_cast<float>(target->h);
    for (const ef::MeshQuad& q : mesh) {
        const int first = static_cast<int>(v.size());
        for (std::size_t i = 0; i < 4; ++i)
            v.push_back({{(q.corners[i].x + 0.5f) * w, (0.5f - q.corners[i].y) * h},
                         {255, 255, 255, static_cast<Uint8>(std::lround(q.alpha * 255))},
                         {q.uv[i].x, q.uv[i].y}});
        for (int k : {0, 1, 2, 0, 2, 3}) index.push_back(first + k);
    }
    SDL_RenderGeometry(r, atlas, v.data(), static_cast<int>(v.size()), index.data(), static_cast<int>(index.size()));
    SDL_RenderFlush(r);
    Surface half(SDL_CreateRGBSurfaceWithFormat(0, target->w / 2, target->h / 2, 32, target->format->format), SDL_FreeSurface);
    SDL_SoftStretchLinear(target, nullptr, half.get(), nullptr);
    return Surface(SDL_ConvertSurfaceFormat(half.get(), SDL_PIXELFORMAT_RGBA32, 0), SDL_FreeSurface);
}

TEST(GeneratedArt, EveryFigureDrawsAsItsFramesShowIt) {
    // The whole chain at once: atlas, boxes, pivots, drawing order and springs. Each animation's
    // middle frame drawn from the figure differs from the frame baked whole only along the
    // parts' soft edges (a few hundredths of the figure); a part left out, misplaced or out of
    // order differs over a larger share.
    art::Library lib(kArt);
    const fs::path generated = ef::Assets::GeneratedDir() / "art";
    int compared = 0;
    for (const auto& [name, c] : lib.characters()) {
        std::ifstream in(generated / name / "figure.json");
        ASSERT_TRUE(in) << name << ": the build makes the figures before this test";
        auto figure = ef::Figure::Read(nlohmann::json::parse(in), name);
        SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 2 * c.PixelW(), 2 * c.PixelH(), 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_Renderer* r = SDL_CreateSoftwareRenderer(target);
        SDL_Surface* pixels = IMG_Load((generated / name / "parts.png").c_str());
        ASSERT_NE(pixels, nullptr) << name;
        SDL_Texture* atlas = SDL_CreateTextureFromSurface(r, pixels);
        SDL_FreeSurface(pixels);
        SDL_SetTextureBlendMode(atlas, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(atlas, SDL_ScaleModeLinear);
        for (const auto& [output, anim] : c.outputs) {
            const art::PoseAnim& pose = lib.poses(c.poses).at(anim);
            // A frame with no part half faded: the SVG renderer lets a shape's own opacity stand
            // in for its part's, where the game fades each part as a whole.
            int frame = -1;
            for (int f = art::FrameCount(pose) / 2, n = 0; n < art::FrameCount(pose) && frame < 0; ++n, f = (f + 1) % art::FrameCount(pose)) {
                const auto parts = lib.PartsAt(c, output, f);
                if (std::all_of(parts.begin(), parts.end(), [](const auto& p) { return p.alpha >= 0.999; })) frame = f;
            }
            if (frame < 0) continue;
            Surface baked = OverBackground(Frame(lib, name, output, frame).get());
            Surface drawn = DrawFigure(*figure, figure->animationIndex(output), art::FrameTime(pose, frame), atlas, r, target);
            EXPECT_LT(DiffersBeyondAPixel(baked.get(), drawn.get()), 0.08) << name << " " << output << " frame " << frame;
            ++compared;
        }
        SDL_DestroyTexture(atlas);
        SDL_DestroyRenderer(r);
        SDL_FreeSurface(target);
    }
    EXPECT_GT(compared, 250) << compared;
}

TEST(GeneratedArt, EveryRigLookNamesAnAnimationTheBuildMade) {
    const fs::path generated = ef::Assets::GeneratedDir() / "art";
    std::ifstream in(generated / "manifest.json");
    ASSERT_TRUE(in) << "the build makes the art before this test";
    const nlohmann::json manifest = nlohmann::json::parse(in);
    const fs::path animations = fs::path(EIGHTFOLD_SOURCE_DIR) / "assets" / "animations";
    ef::Assets::SetRoot(fs::path(EIGHTFOLD_SOURCE_DIR) / "assets");
    ef::AnimControllers::Clear();
    ef::Figures::Clear();
    int looks = 0;
    for (const auto& e : fs::directory_iterator(animations)) {
        const std::string name = e.path().stem().string();
        EXPECT_THAT(ef::AnimControllers::Check(name), ::testing::IsEmpty()) << name;
        auto ctl = ef::AnimControllers::Get(name);
        if (!ctl) continue;
        for (const ef::AnimState& s : ctl->states()) {
            const ef::StateLook& look = s.look;
            EXPECT_THAT(look.sheet, ::testing::Not(::testing::StartsWith("art/"))) << name << "." << s.name << ": figures are drawn from their rigs";
            if (look.rig.empty()) continue;
            ++looks;
            const std::string key = look.rig + "/" + look.animation;
            const std::string where = name + "." + s.name + ": " + key;
            ASSERT_TRUE(manifest.contains(key)) << where;
            const auto& m = manifest[key];
            // A tinted effect is drawn at its object's size, the hit zone it shows; a figure at its canvas.
            if (!look.tinted || look.size.x > 0) {
                EXPECT_NEAR(look.size.x, m["size"][0].get<double>(), 1e-6) << where;
                EXPECT_NEAR(look.size.y, m["size"][1].get<double>(), 1e-6) << where;
            }
            if (s.loop && m["loop"].get<bool>()) {
                const double laps = s.length / m["length"].get<double>();
                EXPECT_NEAR(laps, std::round(laps), 1e-3) << where << ": the state's loop must show whole laps of the pose";
            }
            auto figure = ef::Figures::Get(look.rig);
            ASSERT_TRUE(figure) << where;
            EXPECT_GE(figure->animationIndex(look.animation), 0) << where;
        }
    }
    EXPECT_GT(looks, 200);
    ef::AnimControllers::Clear();
    ef::Figures::Clear();
}

TEST(GeneratedArt, EveryPictureAndFigureTheDataNamesIsMade) {
    // The data names generated pictures by path and figures by character: each one the build
    // must have made (a portrait left pointing at a frame sheet shows nothing). The equipment
    // items' pictures (pictures/items/, by tools/itemicons) are among them, so every item and
    // every pickup of one has its picture.
    const fs::path generated = ef::Assets::GeneratedDir() / "art";
    const std::regex picture("\"((art|pictures)/[^\"]+\\.png)\""), figure("\"rig\": \"([^\"]+)\"");
    int named = 0;
    const fs::path assets = fs::path(EIGHTFOLD_SOURCE_DIR) / "assets";
    for (const auto& e : fs::recursive_directory_iterator(assets)) {
        if (e.path().extension() != ".json" || fs::relative(e.path(), assets).begin()->string() == "art") continue;
        std::ifstream in(e.path());
        std::stringstream text;
        text << in.rdbuf();
        const std::string data = text.str();
        for (std::sregex_iterator it(data.begin(), data.end(), picture), end; it != end; ++it, ++named)
            EXPECT_TRUE(fs::exists(generated.parent_path() / (*it)[1].str())) << e.path().filename() << ": " << (*it)[1];
        for (std::sregex_iterator it(data.begin(), data.end(), figure), end; it != end; ++it, ++named)
            EXPECT_TRUE(fs::exists(generated / (*it)[1].str() / "figure.json")) << e.path().filename() << ": " << (*it)[1];
    }
    EXPECT_GT(named, 50);
}

TEST(GeneratedArt, BackgroundLayersJoinWithoutASeamWhereTheyRepeat) {
    // The far, near and ground layers are drawn tile beside tile (the sky stays with the view):
    // across the join from a tile's right edge to the next one's left edge the picture changes
    // about as much as between neighbouring columns inside it. Ridges that ended at another
    // height than they began, outlines down a tile's sides and trees cut off at an edge made
    // the join change tens of times more.
    const fs::path backgrounds = ef::Assets::GeneratedDir() / "art" / "backgrounds";
    int layers = 0;
    for (const auto& theme : fs::directory_iterator(backgrounds)) {
        for (const auto& e : fs::directory_iterator(theme.path())) {
            if (e.path().extension() != ".png" || e.path().stem() == "sky") continue;
            Surface s(IMG_Load(e.path().c_str()), SDL_FreeSurface);
            ASSERT_TRUE(s) << e.path();
            Surface rgba(SDL_ConvertSurfaceFormat(s.get(), SDL_PIXELFORMAT_RGBA32, 0), SDL_FreeSurface);
            const auto* px = static_cast<const Uint8*>(rgba->pixels);
            const int w = rgba->w, h = rgba->h;
            // The colour step from one column to another, over the rows.
            auto step = [&](int a, int b) {
                double sum = 0;
                for (int y = 0; y < h; ++y)
                    for (int c = 0; c < 4; ++c)
                        sum += std::abs(px[y * rgba->pitch + a * 4 + c] - px[y * rgba->pitch + b * 4 + c]);
                return sum / h;
            };
            double typical = 0;
            for (int x = 0; x + 1 < w; ++x) typical += step(x, x + 1);
            typical /= w - 1;
            EXPECT_LE(step(w - 1, 0), std::max(4 * typical, 3.0))
                << theme.path().filename() << "/" << e.path().filename() << ": a seam where the tiles meet";
            ++layers;
        }
    }
    EXPECT_GT(layers, 10);
}
