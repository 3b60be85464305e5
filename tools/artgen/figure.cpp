/*
 * Turns a character into one atlas picture and a JSON description of it. WriteFigure first finds
 * the largest scale at which any frame shows each part, then renders each part alone at that scale
 * and crops it. The crops are packed onto shelves, copied into the atlas and saved, and their
 * geometry goes into figure.json. A vector of PartPicture, in the same order as the character's
 * parts, carries the results from step to step, so rendering must come before packing and packing
 * before copying.
 */
#include "figure.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <numeric>
#include <sstream>

#include "render.hpp"

namespace art {
namespace fs = std::filesystem;
using Json = nlohmann::json;

namespace {

/// A part's picture: the cropped raster and where it lies in the part's own frame.
struct PartPicture {
    // Stays null for a part that draws nothing; otherwise WriteFigure frees it at the end.
    SDL_Surface* surface = nullptr;       ///< RGBA32, with a clear pixel on every side
    double x0 = 0, y0 = 0, perPixel = 0;  ///< the surface's top left corner and size of a pixel, cm
    int atlasX = 0, atlasY = 0;
};

/// The largest scale (canvas cm per shape cm) at which any frame of the character shows each part.
std::vector<double> largestScales(const Library& lib, const Character& c) {
    // A part that no frame places keeps 0, which WriteFigure replaces with the character's own
    // scale.
    std::vector<double> scale(c.parts.size(), 0.0);
    for (auto& [output, anim] : c.outputs) {
        const int frames = FrameCount(lib.poses(c.poses).at(anim));
        for (int f = 0; f < frames; ++f)
            for (const Library::PlacedPart& p : lib.PartsAt(c, output, f)) {
                const ef::Affine& m = p.map;
                // The lengths to which the map stretches the x and y unit vectors; the larger
                // wins, so a part stretched 2 by 1 counts as 2.
                const double s = std::max(std::hypot(m.a, m.b), std::hypot(m.c, m.d));
                // The subtraction gives the part's index, so p.part must point into this very
                // c.parts, not into a copy.
                double& best = scale[static_cast<std::size_t>(p.part - c.parts.data())];
                best = std::max(best, s);
            }
    }
    return scale;
}

std::string number(double v) {
    char b[40];
    std::snprintf(b, sizeof b, "%.6f", v);
    return b;
}

/// The part alone, its joint in the middle of a square as wide as twice the canvas shows it,
/// cropped to what it covers.
bool rasterise(const Library& lib, const Character& c, const PartUse& part, double scale,
               PartPicture& out, std::string& message) {
    const double ppm = c.ppm / 100 * scale;  // pixels per shape cm
    // The pixel size does not depend on scale, which only sets how many cm the square spans: at
    // c.ppm 200, a 2 by 1.5 canvas gives 800 pixels, and scale 0.5 makes that 800 cm.
    const int side = static_cast<int>(std::ceil(2 * std::max(c.canvasW, c.canvasH) * c.ppm));
    const std::string half = number(side / (2 * ppm));
    // Read back from the rounded text, so the offsets computed below match the viewBox the
    // renderer sees.
    const double r = std::atof(half.c_str());
    const std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" +
                            std::to_string(side) + "\" height=\"" + std::to_string(side) +
                            "\" viewBox=\"-" + half + " -" + half + ' ' + number(2 * r) + ' ' +
                            number(2 * r) + "\">\n" + ToneDefs(c.palette) +
                            lib.PartSvg(c, part, ef::Affine{}, 1) + "</svg>\n";
    SDL_Surface* full = RenderSvg(svg, side, side, message);
    if (!full) return false;
    int x0 = side, y0 = side, x1 = -1, y1 = -1;
    for (int y = 0; y < side; ++y) {
        const Uint8* row = static_cast<const Uint8*>(full->pixels) + y * full->pitch;
        for (int x = 0; x < side; ++x)
            if (row[x * 4 + 3])
                x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y),
                y1 = std::max(y1, y);
    }
    if (x1 < 0) {
        SDL_FreeSurface(full);
        return true;  // draws nothing
    }
    // One for the inclusive range and two for the clear border: columns 10 to 19 give 10 + 2 = 12
    // pixels.
    const int w = x1 - x0 + 3, h = y1 - y0 + 3;
    out.surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(out.surface, nullptr, 0);
    // Copies colour and alpha unchanged; blending onto the clear surface would darken
    // half-transparent edges.
    SDL_SetSurfaceBlendMode(full, SDL_BLENDMODE_NONE);
    SDL_Rect from{x0, y0, w - 2, h - 2}, to{1, 1, w - 2, h - 2};
    SDL_BlitSurface(full, &from, out.surface, &to);
    SDL_FreeSurface(full);
    out.perPixel = 2 * r / side;
    // Steps back one pixel for the border: with r 400, 1 cm per pixel and x0 10, the left edge
    // lies at -391.
    out.x0 = -r + (x0 - 1) * out.perPixel;
    out.y0 = -r + (y0 - 1) * out.perPixel;
    return true;
}

/// Shelves of parts, tallest first, in an atlas about as wide as it is high; returns its size.
std::pair<int, int> pack(std::vector<PartPicture>& parts) {
    std::vector<std::size_t> order;
    long area = 0;
    int widest = 1;
    for (std::size_t i = 0; i < parts.size(); ++i)
        if (parts[i].surface) {
            order.push_back(i);
            area += static_cast<long>(parts[i].surface->w) * parts[i].surface->h;
            widest = std::max(widest, parts[i].surface->w);
        }
    // Stable, so parts of equal height keep their order and the layout is repeatable.
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return parts[a].surface->h > parts[b].surface->h;
    });
    // The extra fifth allows for gaps on the shelves. Parts of 60x80, 40x70 and 30x60 cover 9400
    // pixels, giving width 107; the third would reach 130, so it starts a new shelf at y 80.
    const int width =
        std::max(widest, static_cast<int>(std::ceil(std::sqrt(static_cast<double>(area) * 1.2))));
    int x = 0, y = 0, shelf = 0;
    for (std::size_t i : order) {
        SDL_Surface* s = parts[i].surface;
        if (x + s->w > width) x = 0, y += shelf, shelf = 0;
        parts[i].atlasX = x;
        parts[i].atlasY = y;
        x += s->w;
        shelf = std::max(shelf, s->h);
    }
    // With no pictures the atlas is still 1 by 1, a size a surface can have.
    return {width, std::max(1, y + shelf)};
}

}  // namespace

bool WriteFigure(const Library& lib, const Character& c, const fs::path& out,
                 std::string& message) {
    const std::vector<double> scales = largestScales(lib, c);
    std::vector<PartPicture> pictures(c.parts.size());
    bool ok = true;
    for (std::size_t i = 0; i < c.parts.size() && ok; ++i)
        ok = rasterise(lib, c, c.parts[i], scales[i] > 0 ? scales[i] : c.scale, pictures[i],
                       message);
    Json parts = Json::array();
    if (ok) {
        const auto [w, h] = pack(pictures);
        SDL_Surface* atlas = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_FillRect(atlas, nullptr, 0);
        for (std::size_t i = 0; i < c.parts.size(); ++i) {
            const PartPicture& p = pictures[i];
            // Parts without a picture get no entry, so positions in the JSON list can differ from
            // those in c.parts.
            if (!p.surface) continue;
            SDL_SetSurfaceBlendMode(p.surface, SDL_BLENDMODE_NONE);
            SDL_Rect to{p.atlasX, p.atlasY, p.surface->w, p.surface->h};
            SDL_BlitSurface(p.surface, nullptr, atlas, &to);
            const PartUse& use = c.parts[i];
            const ef::Affine m = use.map();
            // "box" holds two opposite corners in cm, "uv" a corner and a size in pixels; both
            // include the clear border, so they cover the same area.
            Json part = {
                {"bone", use.bone},
                {"at", {m.a, m.b, m.c, m.d, m.e, m.f}},
                {"box",
                 {p.x0, p.y0, p.x0 + p.surface->w * p.perPixel, p.y0 + p.surface->h * p.perPixel}},
                {"uv", {p.atlasX, p.atlasY, p.surface->w, p.surface->h}}};
            if (!use.only.empty()) {
                Json only = Json::array();
                std::stringstream list(use.only);
                for (std::string name; std::getline(list, name, ',');) only.push_back(name);
                part["only"] = only;
            }
            parts.push_back(part);
        }
        const fs::path dir = out / c.name;
        fs::create_directories(dir);
        if (IMG_SavePNG(atlas, (dir / "parts.png").c_str()) != 0)
            ok = false, message = IMG_GetError();
        SDL_FreeSurface(atlas);
        Json figure = {{"atlas", "art/" + c.name + "/parts.png"},
                       {"atlasSize", {w, h}},
                       {"canvas", {c.canvasW, c.canvasH}},
                       {"root", {c.rootX, c.rootY}},
                       {"scale", c.scale},
                       {"rig", lib.rigJson(c.rig)},
                       {"animations", c.figureAnimations},
                       {"parts", parts}};
        // Written only once the atlas is saved, so a failed save does not produce a new
        // description.
        if (ok) std::ofstream(dir / "figure.json") << figure.dump() << "\n";
    }
    // Also reached when rendering stopped early, to release the parts finished before the fault.
    for (PartPicture& p : pictures)
        if (p.surface) SDL_FreeSurface(p.surface);
    if (!ok) message = c.name + ": " + message;
    return ok;
}

}  // namespace art
