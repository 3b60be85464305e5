/*
 * Lists the pictures that are not character frames, namely interface icons, interface pieces and
 * background layers, as jobs that each render one SVG and save it as a PNG. ExtraJobs reads the
 * JSON when called, and each job holds copies of what it needs, so it can run after the list is
 * built. Interface SVG text is finished while listing, but a background layer is drawn inside its
 * job. Each layer has a random generator seeded from the theme and its position, so the order of
 * jobs does not matter. Within a layer the order of draws does: adding or moving one changes
 * whatever is drawn after it.
 */
#include "extras.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <map>
#include <stdexcept>

#include "render.hpp"

namespace art {
namespace fs = std::filesystem;
using Json = nlohmann::json;

namespace {

/// The same sequence on every machine, so a theme's seed always gives the same picture.
struct Random {
    // Must not be zero: the shifts and xors in next() would then give zero for ever. The constant
    // added in the constructor keeps seed 0 away from that state.
    std::uint64_t s;
    explicit Random(std::uint64_t seed) : s(seed * 0x9e3779b97f4a7c15ull + 0x632be59bd9b4e019ull) {}
    double next() {  // 0..1
        s ^= s << 13;
        s ^= s >> 7;
        s ^= s << 17;
        // A double holds 53 significant bits, so the top 53 of the 64 are kept. Dividing by 2^53
        // gives a value from 0 to just below 1.
        return static_cast<double>(s >> 11) / static_cast<double>(1ull << 53);
    }
    double range(double lo, double hi) { return lo + (hi - lo) * next(); }
};

// One decimal is a millimetre for coordinates in centimetres. Opacities written through this also
// move in steps of a tenth.
std::string f1(double v) {
    char b[32];
    std::snprintf(b, sizeof b, "%.1f", v);
    return b;
}

std::string colourOf(const Json& layer, const char* key, const std::string& where) {
    auto it = layer.find(key);
    if (it == layer.end() || !it->is_string()) throw std::runtime_error(where + ": needs a colour \"" + key + "\"");
    // The shaded result is dropped; the colour is returned as the file spells it.
    Shade(it->get<std::string>(), 1);  // throws on a bad colour
    return it->get<std::string>();
}

/// A ridge line across the width: heights (cm from the layer's top) at even steps, by midpoint
/// displacement so the skyline is rough at every scale. It ends at the height it starts at, so
/// tile beside tile the line runs on across the join.
std::vector<double> ridge(Random& rnd, int points, double lo, double hi, double rough) {
    // points must be a power of two plus one, as 17, 33 and 65 are. With 17 the steps go 16, 8, 4,
    // 2 and set each inner point once; with other counts the halving would miss some and leave
    // them at 0.
    std::vector<double> h(static_cast<std::size_t>(points), 0.0);
    h.front() = rnd.range(lo, hi);
    h.back() = h.front();
    // The first midpoint may move by up to 60% of the range either way, and each finer pass by
    // rough times the one before. With a range of 100 and rough 0.55 that is 60, then 33, then
    // about 18, so a lower rough gives a calmer line.
    double spread = (hi - lo) * 0.6;
    for (int step = points - 1; step > 1; step /= 2) {
        for (int i = 0; i + step < points; i += step) {
            int m = i + step / 2;
            // The clamp holds each point between lo and hi, and callers rely on those bounds to
            // place the ridge within the layer.
            h[static_cast<std::size_t>(m)] = std::clamp(
                (h[static_cast<std::size_t>(i)] + h[static_cast<std::size_t>(i + step)]) / 2 + rnd.range(-spread, spread), lo, hi);
        }
        spread *= rough;
    }
    return h;
}

/// The ridge's line from x0 on, one step further at each end (the neighbouring tiles' first
/// steps), so that a stroke along it is as thick at the join as anywhere.
std::string ridgeLine(const std::vector<double>& h, double w, bool smooth) {
    std::ostringstream s;
    const std::size_t n = h.size();
    const double dx = w / static_cast<double>(n - 1);
    // Heights from one step before the start to one past the end: the ridge repeats.
    std::vector<double> line{h[n - 2]};
    line.insert(line.end(), h.begin(), h.end());
    // The first and last heights are the same point on the join, so the neighbour beyond the end
    // is h[1], just as the one before the start is h[n - 2].
    line.push_back(h[1]);
    s << "M " << f1(-dx) << ' ' << f1(line[0]);
    for (std::size_t i = 1; i < line.size(); ++i) {
        // The list begins one step before the tile, so entry 1 is the one at x = 0.
        const double x = dx * (static_cast<double>(i) - 1);
        // The control point lies half a step on at the previous height, so the curve leaves each
        // point level. ridgePath must use the same curve, or the stroke would part from the edge
        // of the fill.
        if (smooth) s << " Q " << f1(x - dx / 2) << ' ' << f1(line[i - 1]) << ' ' << f1(x) << ' ' << f1(line[i]);
        else s << " L " << f1(x) << ' ' << f1(line[i]);
    }
    return s.str();
}

/// The area under the ridge, down to `bottom`: its sides are the tile's edges, where the next
/// tile's area goes on.
std::string ridgePath(const std::vector<double>& h, double w, double bottom, bool smooth) {
    std::ostringstream s;
    const double dx = w / static_cast<double>(h.size() - 1);
    s << "M 0 " << f1(bottom) << " L 0 " << f1(h[0]);
    for (std::size_t i = 1; i < h.size(); ++i) {
        double x = dx * static_cast<double>(i);
        if (smooth) s << " Q " << f1(x - dx / 2) << ' ' << f1(h[i - 1]) << ' ' << f1(x) << ' ' << f1(h[i]);
        else s << " L " << f1(x) << ' ' << f1(h[i]);
    }
    s << " L " << f1(w) << ' ' << f1(bottom) << " Z";
    return s.str();
}

/// One layer's SVG: w by h centimetres, drawn from seeded shapes of the layer's kind.
std::string layerSvg(const Json& L, double w, double h, int pw, int ph, Random& rnd, const std::string& where) {
    const std::string kind = L.value("kind", "");
    const std::string outline = L.value("outline", std::string("#1c1424"));
    // Each shape must be written as exactly one line ending in a newline, because the tiling at
    // the end splits this text by line. A shape spread over two lines would be cut into broken
    // groups.
    std::ostringstream s;
    if (kind == "sky") {
        const std::string top = colourOf(L, "top", where), bottom = colourOf(L, "bottom", where);
        s << "<defs><linearGradient id=\"sky\" x1=\"0\" y1=\"0\" x2=\"0\" y2=\"1\"><stop offset=\"0\" stop-color=\"" << top
          << "\"/><stop offset=\"1\" stop-color=\"" << bottom << "\"/></linearGradient></defs>\n";
        s << "<rect x=\"0\" y=\"0\" width=\"" << f1(w) << "\" height=\"" << f1(h) << "\" fill=\"url(#sky)\"/>\n";
        // A star takes four draws, for x, y, radius and opacity. The << chain evaluates them left
        // to right, which C++17 guarantees, so the picture does not depend on the compiler.
        // Changing the number of stars also moves the clouds, which draw from the same generator
        // later.
        for (int i = 0, n = L.value("stars", 0); i < n; ++i)
            s << "<circle cx=\"" << f1(rnd.range(0, w)) << "\" cy=\"" << f1(rnd.range(0, h * 0.7)) << "\" r=\"" << f1(rnd.range(2, 6))
              << "\" fill=\"#ffffff\" opacity=\"" << f1(rnd.range(0.3, 0.9)) << "\"/>\n";
        if (L.contains("sun")) {
            const std::string sun = colourOf(L, "sun", where);
            // The sun's place is set by the layer and uses no draws, so adding or moving it leaves
            // the clouds as they were.
            double x = w * L.value("sunAt", 0.7), y = h * 0.3, r = L.value("sunSize", 120.0);
            s << "<circle cx=\"" << f1(x) << "\" cy=\"" << f1(y) << "\" r=\"" << f1(r * 1.8) << "\" fill=\"" << sun << "\" opacity=\"0.18\"/>\n"
              << "<circle cx=\"" << f1(x) << "\" cy=\"" << f1(y) << "\" r=\"" << f1(r) << "\" fill=\"" << sun << "\"/>\n";
        }
        if (L.contains("cloud")) {
            const std::string cloud = colourOf(L, "cloud", where);
            // The count has a default, but it matters only once a "cloud" colour is given.
            for (int i = 0, n = L.value("clouds", 6); i < n; ++i) {
                double cx = rnd.range(0, w), cy = rnd.range(h * 0.1, h * 0.55), size = rnd.range(60, 160);
                // Four overlapping ellipses make one cloud, centred at -0.9, -0.3, 0.3 and 0.9
                // times size from cx, with the odd ones raised by a quarter of size.
                for (int k = 0; k < 4; ++k)
                    s << "<ellipse cx=\"" << f1(cx + (k - 1.5) * size * 0.6) << "\" cy=\"" << f1(cy - (k % 2) * size * 0.25)
                      << "\" rx=\"" << f1(size * rnd.range(0.5, 0.8)) << "\" ry=\"" << f1(size * rnd.range(0.3, 0.45)) << "\" fill=\""
                      << cloud << "\" opacity=\"0.85\"/>\n";
            }
        }
    } else if (kind == "mountains" || kind == "hills") {
        const std::string fill = colourOf(L, "colour", where);
        const bool smooth = kind == "hills";
        // Both counts are a power of two plus one, as ridge needs. Hills get 16 broad curves,
        // mountains 64 short straight edges.
        const int points = smooth ? 17 : 65;
        // A hazy back row, then the main row: depth from two ridges alone.
        auto back = ridge(rnd, points, h * 0.05, h * 0.5, 0.55);
        const std::string haze = L.contains("haze") ? colourOf(L, "haze", where) : Shade(fill, 1.25);
        s << "<path d=\"" << ridgePath(back, w, h, smooth) << "\" fill=\"" << haze << "\"/>\n";
        // y grows downwards, so this range sits lower than the back row's and leaves the haze to
        // show above it.
        auto front = ridge(rnd, points, h * 0.2, h * 0.85, smooth ? 0.6 : 0.7);
        // The edge is stroked along the ridge alone: stroking the area would draw its sides, a
        // dark line at every join.
        s << "<path d=\"" << ridgePath(front, w, h, smooth) << "\" fill=\"" << fill << "\"/>\n";
        s << "<path d=\"" << ridgeLine(front, w, smooth) << "\" fill=\"none\" stroke=\"" << Shade(fill, 0.7)
          << "\" stroke-width=\"6\"/>\n";
        if (L.contains("snow")) {
            const std::string snow = colourOf(L, "snow", where);
            const double dx = w / (points - 1);
            // Caps on the peaks, following the ridge down each side.
            for (int i = 1; i + 1 < points; ++i) {
                const double a = front[static_cast<std::size_t>(i - 1)], y = front[static_cast<std::size_t>(i)],
                             b = front[static_cast<std::size_t>(i + 1)];
                // With y down, a peak is a point no lower than both neighbours, and only those in
                // the top 45% of the layer get snow. The loop leaves out the first and last
                // points, so no cap is placed on the join.
                if (y > a || y > b || y > h * 0.45) continue;
                // l and r are the heights halfway along the straight edges on each side. With
                // neighbours at 100 and 80 and a peak at 60 they are 80 and 70. The cap's lower
                // edge then zigzags 18 to 30 cm beneath these points.
                const double x = dx * i, l = (a + y) / 2, r = (y + b) / 2;
                s << "<path d=\"M " << f1(x - dx / 2) << ' ' << f1(l) << " L " << f1(x) << ' ' << f1(y) << " L " << f1(x + dx / 2) << ' '
                  << f1(r) << " L " << f1(x + dx / 4) << ' ' << f1(r + 18) << " L " << f1(x) << ' ' << f1(y + 30) << " L "
                  << f1(x - dx / 4) << ' ' << f1(l + 18) << " Z\" fill=\"" << snow << "\"/>\n";
            }
        }
    } else if (kind == "trees" || kind == "pines") {
        const std::string fill = colourOf(L, "colour", where), trunk = colourOf(L, "trunk", where);
        // The ground line stays between 80% and 92% of the height, around the 86% where the trees
        // stand. It is drawn first so that the trunks, which run 20 cm further down, cover it.
        auto base = ridge(rnd, 17, h * 0.8, h * 0.92, 0.5);
        s << "<path d=\"" << ridgePath(base, w, h, true) << "\" fill=\"" << Shade(fill, 0.8) << "\"/>\n";
        for (int i = 0, n = L.value("count", 30); i < n; ++i) {
            double x = rnd.range(0, w), tall = rnd.range(h * 0.35, h * 0.75), y = h * 0.86;
            const std::string leaf = rnd.next() < 0.5 ? fill : Shade(fill, 1.15);
            s << "<rect x=\"" << f1(x - 8) << "\" y=\"" << f1(y - tall * 0.4) << "\" width=\"16\" height=\"" << f1(tall * 0.4 + 20)
              << "\" fill=\"" << trunk << "\" stroke=\"" << outline << "\" stroke-width=\"3\"/>\n";
            if (kind == "pines") {
                for (int k = 0; k < 3; ++k) {
                    // The three tiers start at 0.30, 0.55 and 0.80 of tall above the ground, with
                    // half widths of 0.32, 0.25 and 0.18. Each is 0.4 of tall high, so it reaches
                    // 0.15 into the next, which is drawn over it.
                    double ty = y - tall * (0.3 + 0.25 * k), half = tall * (0.32 - 0.07 * k);
                    s << "<path d=\"M " << f1(x - half) << ' ' << f1(ty) << " L " << f1(x) << ' ' << f1(ty - tall * 0.4) << " L "
                      << f1(x + half) << ' ' << f1(ty) << " Z\" fill=\"" << leaf << "\" stroke=\"" << outline << "\" stroke-width=\"3\"/>\n";
                }
            } else {
                double r = tall * 0.28;
                s << "<circle cx=\"" << f1(x) << "\" cy=\"" << f1(y - tall * 0.55) << "\" r=\"" << f1(r) << "\" fill=\"" << leaf
                  << "\" stroke=\"" << outline << "\" stroke-width=\"3\"/>\n"
                  << "<circle cx=\"" << f1(x - r * 0.6) << "\" cy=\"" << f1(y - tall * 0.45) << "\" r=\"" << f1(r * 0.7) << "\" fill=\""
                  << leaf << "\" stroke=\"" << outline << "\" stroke-width=\"3\"/>\n";
            }
        }
    } else if (kind == "castle") {
        const std::string fill = colourOf(L, "colour", where), light = colourOf(L, "windows", where);
        double x = rnd.range(0, 200);
        // Buildings go left to right until one would start beyond the width. The last may stick
        // out past w; the tiling below carries the rest over to the other edge.
        while (x < w) {
            double bw = rnd.range(180, 420), bh = rnd.range(h * 0.3, h * 0.75), top = h - bh;
            s << "<rect x=\"" << f1(x) << "\" y=\"" << f1(top) << "\" width=\"" << f1(bw) << "\" height=\"" << f1(bh) << "\" fill=\"" << fill
              << "\" stroke=\"" << outline << "\" stroke-width=\"4\"/>\n";
            // A battlement is placed only if it ends within the wall: on a wall 200 cm wide they
            // start at 0, 60 and 120. They are 32 high but rise 30, so they overlap the wall by 2.
            for (double c = x; c + 30 < x + bw; c += 60)  // battlements
                s << "<rect x=\"" << f1(c) << "\" y=\"" << f1(top - 30) << "\" width=\"30\" height=\"32\" fill=\"" << fill << "\" stroke=\""
                  << outline << "\" stroke-width=\"4\"/>\n";
            if (rnd.next() < 0.5) {  // a tower with a pointed roof
                // tt is the tower's top, 120 to 260 cm above the wall. Its body runs 10 cm down
                // into the wall so that no gap shows between them.
                double tx = x + bw * rnd.range(0.2, 0.7), tw = rnd.range(70, 110), tt = top - rnd.range(120, 260);
                s << "<rect x=\"" << f1(tx) << "\" y=\"" << f1(tt) << "\" width=\"" << f1(tw) << "\" height=\"" << f1(top - tt + 10)
                  << "\" fill=\"" << Shade(fill, 0.9) << "\" stroke=\"" << outline << "\" stroke-width=\"4\"/>\n"
                  << "<path d=\"M " << f1(tx - 14) << ' ' << f1(tt) << " L " << f1(tx + tw / 2) << ' ' << f1(tt - tw * 1.2) << " L "
                  << f1(tx + tw + 14) << ' ' << f1(tt) << " Z\" fill=\"" << colourOf(L, "roof", where) << "\" stroke=\"" << outline
                  << "\" stroke-width=\"4\"/>\n";
            }
            // There is one window slot per full 90 cm: a wall of 300 has three, at 30, 120 and 210
            // from its left side. A slot takes its first draw even when it stays dark.
            for (int k = 0, n = static_cast<int>(bw / 90); k < n; ++k)
                if (rnd.next() < 0.6)
                    s << "<rect x=\"" << f1(x + 30 + k * 90) << "\" y=\"" << f1(top + rnd.range(40, bh * 0.6)) << "\" width=\"22\" height=\"36\" rx=\"10\" fill=\""
                      << light << "\"/>\n";
            x += bw + rnd.range(40, 260);
        }
    } else if (kind == "cavern") {
        const std::string fill = colourOf(L, "colour", where), glow = colourOf(L, "glow", where);
        // The spacing is drawn after the body, once per step. The first spike is centred on x = 0,
        // so half of it lies outside the tile and relies on the tiling below.
        for (double x = 0; x < w; x += rnd.range(60, 160)) {  // stalactites and stalagmites
            double len = rnd.range(h * 0.15, h * 0.5), half = rnd.range(30, 70);
            s << "<path d=\"M " << f1(x - half) << " 0 L " << f1(x) << ' ' << f1(len) << " L " << f1(x + half) << " 0 Z\" fill=\"" << fill
              << "\" stroke=\"" << outline << "\" stroke-width=\"4\"/>\n";
            // The stalagmite stands 40 cm to the right of its stalactite, so the two tips do not
            // meet in one line.
            double up = rnd.range(h * 0.1, h * 0.4);
            s << "<path d=\"M " << f1(x + 40 - half) << ' ' << f1(h) << " L " << f1(x + 40) << ' ' << f1(h - up) << " L " << f1(x + 40 + half)
              << ' ' << f1(h) << " Z\" fill=\"" << Shade(fill, 1.1) << "\" stroke=\"" << outline << "\" stroke-width=\"4\"/>\n";
            if (rnd.next() < 0.3)
                s << "<circle cx=\"" << f1(x + 20) << "\" cy=\"" << f1(rnd.range(h * 0.4, h * 0.8)) << "\" r=\"" << f1(rnd.range(6, 14))
                  << "\" fill=\"" << glow << "\" opacity=\"0.8\"/>\n";
        }
    } else if (kind == "ground") {
        const std::string top = colourOf(L, "top", where), soil = colourOf(L, "soil", where), stone = colourOf(L, "stone", where);
        const double edge = L.value("edge", 12.0);  // cm of tufts above the walking line
        s << "<rect x=\"0\" y=\"" << f1(edge) << "\" width=\"" << f1(w) << "\" height=\"" << f1(h - edge) << "\" fill=\"" << soil << "\"/>\n";
        // Each band is filled down to the bottom, so bands must be drawn from the top down for the
        // next to cover the last. With h 212 and edge 12 they begin around 62, 112 and 162, each
        // within 10 cm, at 0.92, 0.84 and 0.76 of the soil's brightness.
        for (int band = 1; band < 4; ++band)  // strata
            s << "<path d=\"" << ridgePath(ridge(rnd, 33, edge + band * (h - edge) / 4 - 10, edge + band * (h - edge) / 4 + 10, 0.6), w, h, true)
              << "\" fill=\"" << Shade(soil, 1.0 - 0.08 * band) << "\"/>\n";
        for (int i = 0, n = L.value("stones", 40); i < n; ++i)
            s << "<ellipse cx=\"" << f1(rnd.range(0, w)) << "\" cy=\"" << f1(rnd.range(edge + 40, h - 10)) << "\" rx=\"" << f1(rnd.range(10, 28))
              << "\" ry=\"" << f1(rnd.range(6, 14)) << "\" fill=\"" << stone << "\" stroke=\"" << outline << "\" stroke-width=\"2\"/>\n";
        // The top band is outlined above and below only: outlined ends would cut it at a join.
        s << "<rect x=\"0\" y=\"" << f1(edge) << "\" width=\"" << f1(w) << "\" height=\"22\" fill=\"" << top << "\"/>\n";
        s << "<path d=\"M 0 " << f1(edge) << " H " << f1(w) << " M 0 " << f1(edge + 22) << " H " << f1(w) << "\" fill=\"none\" stroke=\""
          << outline << "\" stroke-width=\"3\"/>\n";
        // Drawn after the band's outline, with feet 4 cm below the edge, so each tuft covers the
        // line where it grows. With an edge of 12 the tips fall between y 0 and 8.
        for (double x = 0; x < w; x += rnd.range(14, 40))  // tufts on the edge
            s << "<path d=\"M " << f1(x) << ' ' << f1(edge + 4) << " L " << f1(x + 5) << ' ' << f1(edge - rnd.range(4, edge)) << " L "
              << f1(x + 10) << ' ' << f1(edge + 4) << " Z\" fill=\"" << top << "\"/>\n";
    } else {
        // A layer with no "kind" also ends here.
        throw std::runtime_error(where + ": unknown layer kind \"" + kind + "\"");
    }
    std::ostringstream doc;
    doc << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << pw << "\" height=\"" << ph << "\" viewBox=\"0 0 " << f1(w)
        << ' ' << f1(h) << "\">\n";
    if (kind == "sky") {
        doc << s.str();  // it stays with the view: it never repeats
    } else {
        // Every other layer is laid tile beside tile: what crosses one edge (a tree, a stone, a
        // tower) comes in again at the other, as the next tile's copy would show it. Each shape
        // (one a line) is drawn with both its copies before the next, so what covers what is
        // the same on either side of a join.
        std::istringstream shapes(s.str());
        // getline takes the newline off each shape, so it is written back after each group and
        // shape.
        for (std::string shape; std::getline(shapes, shape);)
            doc << "<g transform=\"translate(" << f1(-w) << " 0)\">" << shape << "</g>\n"
                << shape << "\n<g transform=\"translate(" << f1(w) << " 0)\">" << shape << "</g>\n";
    }
    doc << "</svg>\n";
    return doc.str();
}

// Takes over the surface and frees it whether or not saving works, so callers must not touch it
// afterwards. They test for null first.
bool writePng(SDL_Surface* s, const fs::path& file, std::string& message) {
    // The target folder is made here because saving does not create it. A failure to make it is
    // thrown, while a failure to save comes back as false with a message.
    fs::create_directories(file.parent_path());
    bool ok = IMG_SavePNG(s, file.c_str()) == 0;
    if (!ok) message = file.string() + ": " + IMG_GetError();
    SDL_FreeSurface(s);
    return ok;
}

std::string readText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error(file.string() + ": cannot read");
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

/// The inside of an <svg> document and its viewBox size.
std::string svgBody(const std::string& doc, double& w, double& h, const std::string& where) {
    // Anything before the <svg tag, such as an XML header, is skipped. The closing tag is searched
    // from the end, so a nested svg stays whole. If the opening tag is missing, the searches that
    // depend on it also fail, and one check below covers them.
    const std::size_t open = doc.find("<svg"), start = doc.find('>', open), end = doc.rfind("</svg>");
    if (open == std::string::npos || start == std::string::npos || end == std::string::npos || end < start)
        throw std::runtime_error(where + ": not an SVG document");
    const std::string head = doc.substr(open, start - open);
    const std::size_t vb = head.find("viewBox=\"");
    double x = 0, y = 0;
    // The 9 steps over the text viewBox=" to the first number. The numbers must be parted by
    // spaces, since commas stop the scan and count as a missing viewBox. The origin is read only
    // to reach the size and is not handed on.
    if (vb == std::string::npos || std::sscanf(head.c_str() + vb + 9, "%lf %lf %lf %lf", &x, &y, &w, &h) != 4)
        throw std::runtime_error(where + ": needs a viewBox");
    return doc.substr(start + 1, end - start - 1);
}

std::string replaceAll(std::string s, const std::string& from, const std::string& to) {
    // The search goes on after the inserted text, so a replacement that contains the search text
    // is not replaced again.
    for (std::size_t at = 0; (at = s.find(from, at)) != std::string::npos; at += to.size()) s.replace(at, from.size(), to);
    return s;
}

/// An icon in its colour over a dark outline of its own shape, so it reads on any ground;
/// turned by turn degrees (clockwise, as SVG turns) and mirrored left to right when asked.
std::string iconSvg(const std::string& body, double w, double h, int px, const std::string& colour, const std::string& outline,
                    double turn, bool mirror) {
    // Without its own fill the shape takes that of the group around it, which lets the same text
    // serve once as outline and once in colour.
    std::string shape = replaceAll(body, "fill=\"currentColor\"", "");
    // SVG applies the transforms from right to left: the shape turns about its middle, is flipped
    // to the range -w to 0, and is then moved back by w.
    if (turn != 0 || mirror)
        shape = "<g transform=\"" + std::string(mirror ? "translate(" + f1(w) + " 0) scale(-1 1) " : "") + "rotate(" + f1(turn) + ' ' +
                f1(w / 2) + ' ' + f1(h / 2) + ")\">" + shape + "</g>";
    // Half of the stroke falls outside the shape, 2.5% of the width, so the 6% margin keeps the
    // outline of a shape that fills its box from being cut off.
    const double pad = w * 0.06, line = w * 0.05;
    std::ostringstream s;
    s << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << px << "\" height=\"" << px << "\" viewBox=\"" << f1(-pad) << ' '
      << f1(-pad) << ' ' << f1(w + 2 * pad) << ' ' << f1(h + 2 * pad) << "\">\n"
      << "<g fill=\"" << outline << "\" stroke=\"" << outline << "\" stroke-width=\"" << f1(line) << "\" stroke-linejoin=\"round\">" << shape
      << "</g>\n<g fill=\"" << colour << "\">" << shape << "</g>\n</svg>\n";
    return s.str();
}

std::vector<ExtraJob> interfaceJobs(const Library& lib) {
    std::vector<ExtraJob> jobs;
    const fs::path file = lib.dir() / "interface.json";
    std::error_code ec;
    // Without an interface.json there are no interface jobs; it is not a fault.
    if (!fs::is_regular_file(file, ec)) return jobs;
    const std::string where = file.string();
    std::ifstream in(file);
    const Json ui = Json::parse(in, nullptr, false, true);
    if (ui.is_discarded() || !ui.is_object()) throw std::runtime_error(where + ": not a JSON object");
    const std::string outline = ui.value("outline", std::string("#1c1424"));
    const Json icons = ui.value("icons", Json::object());
    // The size is fixed while listing, so ScalePixels has to be called before ExtraJobs. At a
    // factor of 0.25 the icon scale is 0.5, and 128 becomes 64 pixels. The pieces below keep their
    // own size.
    const int iconPx = static_cast<int>(std::lround(icons.value("size", 128) * lib.iconScale()));
    const Json iconList = icons.value("list", Json::object());
    for (auto& [name, ij] : iconList.items()) {
        const std::string icon = ij.value("icon", ""), colour = ij.value("colour", std::string("#ffffff"));
        // Checked now, so a bad colour stops the listing instead of a job halfway through.
        Shade(colour, 1);
        double w = 0, h = 0;
        const std::string body = svgBody(readText(lib.dir() / "icons" / (icon + ".svg")), w, h, where + ": icon " + name);
        const std::string svg = iconSvg(body, w, h, iconPx, colour, outline, ij.value("turn", 0.0), ij.value("mirror", false));
        // Captured by value because the locals are gone when the job runs. The name is copied by
        // an initialiser since C++17 lambdas cannot capture a structured binding directly.
        jobs.push_back({[svg, name = name, iconPx](const fs::path& out, std::string& message) {
            SDL_Surface* s = RenderSvg(svg, iconPx, iconPx, message);
            return s && writePng(s, out / "icons" / (name + ".png"), message);
        }});
    }
    std::map<std::string, std::string> palette;
    const Json paletteJson = ui.value("palette", Json::object()), pieces = ui.value("pieces", Json::object());
    for (auto& [k, v] : paletteJson.items()) palette[k] = v.get<std::string>();
    // Set after the loop, so the top-level outline wins over an "outline" in the shared palette. A
    // piece's own palette is laid over this and can still replace it for its tokens.
    palette["outline"] = outline;
    for (auto& [name, pj] : pieces.items()) {
        std::map<std::string, std::string> own = palette;
        const Json ownPalette = pj.value("palette", Json::object());
        for (auto& [k, v] : ownPalette.items()) own[k] = v.get<std::string>();
        const Json size = pj.value("size", Json::array());
        if (!size.is_array() || size.size() != 2) throw std::runtime_error(where + ": piece " + name + " needs a size");
        // The size serves as both pixels and viewBox, so one unit in a piece's shape is one pixel.
        const int pw = size[0].get<int>(), ph = size[1].get<int>();
        const std::string shape = pj.value("shape", "");
        // Painting happens while listing, so a missing shape file or an unknown colour throws
        // here, before any job runs.
        const std::string body = Paint(readText(lib.dir() / "ui" / (shape + ".svg")), own, where + ": piece " + name);
        std::ostringstream s;
        s << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << pw << "\" height=\"" << ph << "\" viewBox=\"0 0 " << pw << ' ' << ph
          << "\">\n" << ToneDefs(own) << "<g stroke=\"" << outline << "\" stroke-linejoin=\"round\">" << body << "</g>\n</svg>\n";
        jobs.push_back({[svg = s.str(), name = name, pw, ph](const fs::path& out, std::string& message) {
            SDL_Surface* surface = RenderSvg(svg, pw, ph, message);
            return surface && writePng(surface, out / "ui" / (name + ".png"), message);
        }});
    }
    return jobs;
}

}  // namespace

std::vector<ExtraJob> ExtraJobs(const Library& lib) {
    std::vector<ExtraJob> jobs = interfaceJobs(lib);
    std::error_code ec;
    const fs::path themes = lib.dir() / "backgrounds";
    // A library without this folder still gets its interface jobs.
    if (!fs::is_directory(themes, ec)) return jobs;
    std::vector<fs::path> files;
    for (const auto& e : fs::directory_iterator(themes))
        if (e.path().extension() == ".json") files.push_back(e.path());
    // Sorted because directory iteration has no set order; the jobs then come out in the same
    // order each time.
    std::sort(files.begin(), files.end());
    for (const fs::path& file : files) {
        std::ifstream in(file);
        Json theme = Json::parse(in, nullptr, false, true);
        // theme is not const, so [] on a missing key adds a null, which is_array turns down. On a
        // const object a missing key would be undefined behaviour.
        if (theme.is_discarded() || !theme["layers"].is_array()) throw std::runtime_error(file.string() + ": needs a list of \"layers\"");
        const std::string name = file.stem().string();
        const std::uint64_t seed = theme.value("seed", 1u);
        for (std::size_t i = 0; i < theme["layers"].size(); ++i) {
            Json layer = theme["layers"][i];
            const std::string where = file.string() + ": layer " + std::to_string(i);
            const std::string layerName = layer.value("name", "");
            if (layerName.empty() || !layer["size"].is_array() || layer["size"].size() != 2) throw std::runtime_error(where + ": needs a name and a size");
            jobs.push_back({[layer, name, layerName, seed, i, where](const fs::path& out, std::string& message) {
                // The size is in metres and drawing is in centimetres: 20 by 5 m at the default 32
                // pixels per metre gives 2000 by 500 units on 640 by 160 pixels. The layer's own
                // ppm is used, so ScalePixels does not affect backgrounds.
                const double w = layer["size"][0].get<double>() * 100, h = layer["size"][1].get<double>() * 100;
                const double ppm = layer.value("ppm", 32.0);
                const int pw = static_cast<int>(std::lround(w / 100 * ppm)), ph = static_cast<int>(std::lround(h / 100 * ppm));
                // Layers of one theme get consecutive seeds: seed 2, layer 3 gives 265. The factor
                // keeps themes with neighbouring seeds apart for the first 131 layers. Moving a
                // layer within the list changes its picture.
                Random rnd(seed * 131 + i);
                // A missing colour or an unknown kind is found only here and leaves the job as an
                // exception, not as a false result with a message.
                SDL_Surface* s = RenderSvg(layerSvg(layer, w, h, pw, ph, rnd, where), pw, ph, message);
                return s && writePng(s, out / "backgrounds" / name / (layerName + ".png"), message);
            }});
        }
    }
    return jobs;
}

}  // namespace art
