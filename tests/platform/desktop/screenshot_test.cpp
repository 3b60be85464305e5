// The whole desktop path without a display: a session renders offscreen and writes a PNG.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/components.hpp"
#include "platform/desktop/desktop.hpp"
#include "platform/log.hpp"
#include "platform/render/drawlist.hpp"
#include "platform/script.hpp"
#include "platform/scriptfactory.hpp"
#include "platform/session.hpp"

namespace fs = std::filesystem;
using ef::DrawItem;

namespace {

// Runs whole sessions offscreen and samples pixels of the PNG they write. The fixture builds a
// temporary folder with one scene, a camera and a DesktopTestPainter, and a picture two pixels
// wide; options() points a session at it. A test calls Init(), LoadStartScene() and RunDesktop()
// in that order, then loads the shot with LoadShot() and compares PixelAt() with the expected
// colour through Near(). The painter's positions and the probed coordinates depend on each other,
// so they have to change together.
DrawItem OnScreen(DrawItem::Kind kind, const char* picture, ef::Vec2 center, ef::Vec2 size) {
    DrawItem item = DrawItem::onScreen(kind, center, size);
    item.picture = picture;
    return item;
}

/// Draws a fixed set of items, one of each kind the desktop must handle.
class DesktopTestPainter : public ef::Script {
public:
    // Only remembers the state; Draw() reads it in whichever frame comes next.
    void OnApplicationFocus(bool hasFocus) override { unfocused_ = !hasFocus; }
    void Draw(ef::DrawList& out) const override {
        DrawItem bar;  // a red bar shown to half
        bar.space = DrawItem::Space::Screen;
        bar.center = {200, 200};
        bar.size = {100, 100};
        bar.color = {1, 0, 0, 1};
        // The bar spans x 150 to 250 and keeps its left half, up to 200. The probes at 170 and 230
        // sit on either side of the cut.
        bar.fill = 0.5f;
        out.Add(bar);

        // No space is set, so the disc goes through the camera, unlike the other items, which are
        // placed on the canvas.
        DrawItem ball;  // a green world disc of 1 m radius at the origin
        ball.kind = DrawItem::Kind::Ellipse;
        ball.size = {2, 2};
        ball.color = {0, 1, 0, 1};
        out.Add(ball);

        DrawItem pic = OnScreen(DrawItem::Kind::Picture, "pics/two.png", {1000, 200}, {200, 100});  // blue|white, mirrored
        pic.flipX = true;
        out.Add(pic);

        // A half-faded figure of two overlapping parts, blue under white: faded as one picture,
        // so the blue does not show through where the white covers it.
        DrawItem figure = OnScreen(DrawItem::Kind::Mesh, "pics/two.png", {300, 400}, {100, 100});
        figure.color = {1, 1, 1, 0.5f};
        // A part covers the box's full height from `left` to `right`, as fractions from the
        // centre, and shows the picture's columns from u0 to u1.
        auto part = [](float left, float right, float u0, float u1) {
            return ef::MeshQuad{{ef::Vec2{left, 0.5f}, ef::Vec2{right, 0.5f}, ef::Vec2{right, -0.5f}, ef::Vec2{left, -0.5f}},
                                {ef::Vec2{u0, 0}, ef::Vec2{u1, 0}, ef::Vec2{u1, 1}, ef::Vec2{u0, 1}},
                                1};
        };
        // The box spans x 250 to 350: blue covers 250 to 320 and white 280 to 350, so they overlap
        // from 280 to 320. The later part lies on top.
        figure.mesh = {part(-0.5f, 0.2f, 0, 0.5f), part(-0.2f, 0.5f, 0.5f, 1)};
        out.Add(figure);

        DrawItem missing = OnScreen(DrawItem::Kind::Picture, "pics/missing.png", {400, 600}, {100, 100});  // drawn twice, warned about once
        missing.color = {1, 1, 0, 1};
        out.Add(missing);
        missing.center = {600, 600};
        out.Add(missing);

        DrawItem text;
        text.kind = DrawItem::Kind::Text;
        text.space = DrawItem::Space::Screen;
        text.text = "HHHH";
        text.fontSize = 60;
        text.center = {1000, 600};
        text.size = {300, 80};
        out.Add(text);

        if (unfocused_) {  // a white box at the top middle once the focus is lost
            DrawItem box = DrawItem::onScreen(DrawItem::Kind::Rect, {640, 60}, {100, 60});
            box.color = {1, 1, 1, 1};
            out.Add(box);
        }
    }

private:
    bool unfocused_ = false;
};

SDL_Color PixelAt(SDL_Surface* s, int x, int y) {
    // Reads four bytes per pixel, so the surface must be in a 32-bit format, as LoadShot() returns
    // it, and x and y must lie inside it. Rows are stepped by pitch, which counts bytes and may
    // exceed the width times four.
    Uint32 p = *reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch + x * 4);
    SDL_Color c;
    SDL_GetRGBA(p, s->format, &c.r, &c.g, &c.b, &c.a);
    return c;
}

/// Within rounding of the halving and the blending.
bool Near(SDL_Color c, SDL_Color expected) {
    // Alpha is not compared; each colour channel may be off by 2.
    return std::abs(c.r - expected.r) <= 2 && std::abs(c.g - expected.g) <= 2 && std::abs(c.b - expected.b) <= 2;
}

/// The PNG as RGBA pixels, or null.
SDL_Surface* LoadShot(const fs::path& shot) {
    // Null means that either the loading or the conversion failed. Otherwise the caller owns the
    // surface and frees it with SDL_FreeSurface().
    SDL_Surface* loaded = IMG_Load(shot.c_str());
    if (!loaded) return nullptr;
    SDL_Surface* img = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    return img;
}

class Screenshot : public ::testing::Test {
protected:
    Screenshot() {
        // The constructor runs for each test, but the static's initialiser runs once per process,
        // so the types are registered a single time. The comma expression is there to give the
        // calls a value to store.
        static const bool registered = (ef::RegisterEngineComponents(),
                                         ef::ScriptFactory::Register<DesktopTestPainter>("DesktopTestPainter"), true);
        (void)registered;
        // The process id keeps test processes running at the same time out of each other's
        // folders. A leftover folder with the same id is removed before the new one is built.
        root = fs::temp_directory_path() / ("ef-desktop-" + std::to_string(::getpid()));
        fs::remove_all(root);
        fs::create_directories(root / "assets/scenes");
        fs::create_directories(root / "assets/pics");
        fs::create_directories(root / "data");
        write("assets/scenes/scenes.json", R"({ "scenes": ["shot"] })");
        // An orthographic size of 5 shows 10 metres over 720 pixels, so a metre is 72 pixels. The
        // background is 32, 64, 96 in decimal, which the blended probes build on.
        write("assets/scenes/shot.json", R"({ "objects": [
            { "name": "Main Camera", "position": [0, 0, -10],
              "components": [{ "type": "Camera", "orthographicSize": 5, "background": "#204060" }] },
            { "name": "Painter", "components": [{ "type": "DesktopTestPainter" }] } ] })");
        SDL_Surface* two = SDL_CreateRGBSurfaceWithFormat(0, 2, 1, 32, SDL_PIXELFORMAT_RGBA32);
        Uint32* px = static_cast<Uint32*>(two->pixels);
        // Blue on the left and white on the right; the mirrored picture and the two figure parts
        // rely on this order.
        px[0] = SDL_MapRGBA(two->format, 0, 0, 255, 255);
        px[1] = SDL_MapRGBA(two->format, 255, 255, 255, 255);
        IMG_SavePNG(two, (root / "assets/pics/two.png").c_str());
        SDL_FreeSurface(two);
    }
    ~Screenshot() override { fs::remove_all(root); }

    void write(const std::string& rel, const std::string& text) { std::ofstream(root / rel) << text; }

    ef::LaunchOptions options(const fs::path& shot) {
        ef::LaunchOptions o;
        o.assetsDir = (root / "assets").string();
        o.dataDir = (root / "data").string();
        o.screenshot = shot.string();
        // The focus test asks for the loss at 1, which has to fall within these frames for the
        // shot to show it.
        o.frames = 3;
        return o;
    }

    fs::path root;
    ef::LogCapture log;
};

TEST_F(Screenshot, DrawsEveryKindOfItemOntoTheCanvas) {
    fs::path shot = root / "shot.png";
    ef::Session session(options(shot));
    ASSERT_TRUE(session.Init());
    ASSERT_TRUE(session.LoadStartScene());
    ASSERT_EQ(ef::RunDesktop(session), 0);

    SDL_Surface* img = LoadShot(shot);
    ASSERT_NE(img, nullptr) << IMG_GetError();
    ASSERT_EQ(img->w, 1280);
    ASSERT_EQ(img->h, 720);

    struct Probe {
        const char* what;
        int x, y;
        SDL_Color expected;
    };
    const SDL_Color background{0x20, 0x40, 0x60, 255}, red{255, 0, 0, 255}, green{0, 255, 0, 255},
        blue{0, 0, 255, 255}, white{255, 255, 255, 255}, yellow{255, 255, 0, 255};
    // The disc's radius is 72: (60, 60) from its centre is about 85 away and so outside. Half of
    // blue over the background gives (0 + 32) / 2 = 16, 32 and 176. In the overlap white gives
    // 144, 160 and 176; had the parts been faded one by one, the blue beneath would have made it
    // about 136, 144 and 216.
    const Probe probes[] = {
        {"background", 5, 5, background},
        {"shown half of the bar", 170, 200, red},
        {"cut half of the bar", 230, 200, background},
        {"disc centre at the camera", 640, 360, green},
        {"inside the disc's rim (72 px)", 700, 360, green},
        {"outside the disc on its diagonal", 700, 420, background},
        {"mirrored picture: white on the left", 910, 200, white},
        {"mirrored picture: blue on the right", 1090, 200, blue},
        {"faded figure: its lower part alone, half over the background", 260, 400, {16, 32, 176, 255}},
        {"faded figure: only its upper part where they overlap", 300, 400, {144, 160, 176, 255}},
        {"missing picture as its tinted box", 400, 600, yellow},
        {"second missing picture", 600, 600, yellow},
    };
    for (const Probe& p : probes) {
        SDL_Color c = PixelAt(img, p.x, p.y);
        EXPECT_TRUE(Near(c, p.expected))
            << p.what << ": got " << int(c.r) << "," << int(c.g) << "," << int(c.b);
    }
    int textPixels = 0;
    // The loops cover the text's box, 300 by 80 around (1000, 600). The background's red is only
    // 32, so a red above 200 can come only from the strokes.
    for (int y = 560; y < 640; ++y)
        for (int x = 850; x < 1150; ++x)
            if (PixelAt(img, x, y).r > 200) ++textPixels;
    EXPECT_GT(textPixels, 200) << "the text should leave white strokes in its box";
    SDL_FreeSurface(img);

    int warnings = 0;
    for (const ef::LogLine& l : log.lines())
        if (l.level == ef::LogLevel::Warning && l.text.find("pics/missing.png") != std::string::npos) ++warnings;
    // The painter adds the missing picture twice in each frame and the session runs several, yet
    // the warning must appear once.
    EXPECT_EQ(warnings, 1);
}

TEST_F(Screenshot, OtherShapesLetterboxTheCanvasWithBlackBars) {
    struct Shape {
        const char* what;
        int width, height;
        // Both points lie 5 pixels from the bar's edge, so a bar of the wrong width shows up while
        // rounding at the edge itself does not matter.
        SDL_Point bar, canvasEdge;  // a pixel of a bar; one just inside the canvas, beside that bar
    };
    // 4:3 scales the canvas to 960x540 with 90 px bars above and below; 20:9 keeps its scale
    // with 160 px bars left and right.
    const Shape shapes[] = {
        {"4:3", 960, 720, {480, 85}, {480, 95}},
        {"20:9", 1600, 720, {155, 360}, {165, 5}},
    };
    const SDL_Color black{0, 0, 0, 255}, background{0x20, 0x40, 0x60, 255}, green{0, 255, 0, 255};
    for (const Shape& shape : shapes) {
        fs::path shot = root / "shape.png";
        ef::LaunchOptions o = options(shot);
        o.screenshotWidth = shape.width;
        o.screenshotHeight = shape.height;
        ef::Session session(o);
        ASSERT_TRUE(session.Init());
        ASSERT_TRUE(session.LoadStartScene());
        ASSERT_EQ(ef::RunDesktop(session), 0) << shape.what;

        SDL_Surface* img = LoadShot(shot);
        ASSERT_NE(img, nullptr) << IMG_GetError();
        EXPECT_EQ(img->w, shape.width) << shape.what;
        EXPECT_EQ(img->h, shape.height) << shape.what;
        // The bars are equal on both sides, so the disc stays at the image's centre. On the 4:3
        // shape the canvas is scaled by 0.75 and its radius is 54 pixels.
        const struct {
            const char* what;
            SDL_Point at;
            SDL_Color expected;
        } probes[] = {
            {"bar", shape.bar, black},
            {"canvas edge", shape.canvasEdge, background},
            {"disc at the centre", {shape.width / 2, shape.height / 2}, green},
        };
        for (const auto& p : probes)
            EXPECT_TRUE(Near(PixelAt(img, p.at.x, p.at.y), p.expected)) << shape.what << " " << p.what;
        SDL_FreeSurface(img);
    }
}

TEST_F(Screenshot, LosesItsFocusAtTheFrameAsked) {
    // -1 never takes the focus away and serves as the comparison: without it, a box that was
    // always drawn would pass too.
    for (long unfocusAt : {-1L, 1L}) {
        fs::path shot = root / "focus.png";
        ef::LaunchOptions o = options(shot);
        o.unfocusAt = unfocusAt;
        ef::Session session(o);
        ASSERT_TRUE(session.Init());
        ASSERT_TRUE(session.LoadStartScene());
        ASSERT_EQ(ef::RunDesktop(session), 0);
        SDL_Surface* img = LoadShot(shot);
        ASSERT_NE(img, nullptr) << IMG_GetError();
        // The probe at (640, 60) is the centre of the painter's white box, which is background as
        // long as the focus is kept.
        const SDL_Color expected = unfocusAt < 0 ? SDL_Color{0x20, 0x40, 0x60, 255} : SDL_Color{255, 255, 255, 255};
        EXPECT_TRUE(Near(PixelAt(img, 640, 60), expected)) << "unfocused at " << unfocusAt;
        SDL_FreeSurface(img);
    }
}

TEST_F(Screenshot, UnwritablePathFailsWithAnErrorLine) {
    // The assets are in place, so the session starts and loads as usual; only the shot's parent
    // folder does not exist.
    ef::Session session(options(root / "no-such-folder" / "shot.png"));
    ASSERT_TRUE(session.Init());
    ASSERT_TRUE(session.LoadStartScene());
    // The failure has to show twice: in the return value, and in an error line that names the
    // path.
    EXPECT_NE(ef::RunDesktop(session), 0);
    EXPECT_TRUE(log.contains("no-such-folder", ef::LogLevel::Error));
}

}  // namespace
