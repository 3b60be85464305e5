/*
 * Turns draw items into corner positions on the logical canvas, with texture coordinates where a
 * picture needs them. Place settles an item's box in screen pixels first; the shape functions then
 * lay out corners in the box's own frame, centred on zero with y up, and pass each through one
 * helper that turns it and flips y. Nothing is kept between calls: functions that make lists
 * refill the caller's vector.
 */
#include "platform/desktop/itemgeometry.hpp"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <utility>

#include "platform/render/camera.hpp"

namespace ef {
namespace {

/// Local offset (x right, y up) turned by the placement and taken into screen pixels (y down).
Vec2 toScreen(const ItemGeometry::Placement& p, Vec2 local) {
    float c = std::cos(p.angle), s = std::sin(p.angle);
    // The turn is done with y up and only then subtracted from the centre, so a positive angle is
    // counter-clockwise on screen: local {1, 0} at a quarter turn lands one pixel above the
    // centre.
    return {p.center.x + local.x * c - local.y * s, p.center.y - (local.x * s + local.y * c)};
}

}  // namespace

std::optional<ItemGeometry::Placement> ItemGeometry::Place(const DrawItem& item, const Camera* camera) {
    // Already in canvas pixels, so a null camera is fine here.
    if (item.space == DrawItem::Space::Screen) return Placement{item.center, item.size, item.angle};
    if (!camera) return std::nullopt;
    float ppm = camera->pixelsPerMetre();
    return Placement{camera->WorldToScreen(item.center), item.size * ppm, item.angle};
}

std::array<ItemGeometry::Vertex, 4> ItemGeometry::Quad(const Placement& p, const DrawItem& item,
                                                       Vec2 textureSize) {
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
    if (!item.cell.none()) {
        // An index outside the sheet shows its nearest end cell: with 4 columns and 2 rows, 9
        // becomes 7, which is column 3, row 1, so u0 = 0.75 and v0 = 0.5.
        const int i = std::clamp(item.cell.index, 0, item.cell.columns * item.cell.rows - 1);
        const float cw = 1.0f / static_cast<float>(item.cell.columns), ch = 1.0f / static_cast<float>(item.cell.rows);
        u0 = static_cast<float>(i % item.cell.columns) * cw;
        v0 = static_cast<float>(i / item.cell.columns) * ch;
        u1 = u0 + cw;
        v1 = v0 + ch;
    } else if (!item.rect.whole() && textureSize.x > 0 && textureSize.y > 0) {
        u0 = item.rect.x / textureSize.x;
        v0 = item.rect.y / textureSize.y;
        u1 = (item.rect.x + item.rect.w) / textureSize.x;
        v1 = (item.rect.y + item.rect.h) / textureSize.y;
    }
    // Swapped before the fill is applied, so the box still loses its right part: flipped at fill
    // 0.25, a whole picture runs from u 1 to 0.75.
    if (item.flipX) std::swap(u0, u1);
    float fill = std::clamp(item.fill, 0.0f, 1.0f);
    float uRight = u0 + (u1 - u0) * fill;
    float left = -p.size.x / 2, right = left + p.size.x * fill;
    float top = p.size.y / 2, bottom = -p.size.y / 2;
    return {{{toScreen(p, {left, top}), {u0, v0}},
             {toScreen(p, {right, top}), {uRight, v0}},
             {toScreen(p, {right, bottom}), {uRight, v1}},
             {toScreen(p, {left, bottom}), {u0, v1}}}};
}

void ItemGeometry::NineSlice(const Placement& p, const DrawItem& item, Vec2 textureSize,
                             std::vector<Vertex>& out) {
    // Emptied before the early return, so an unknown texture size leaves no corners of an earlier
    // item.
    out.clear();
    if (textureSize.x <= 0 || textureSize.y <= 0) return;
    const TextureRect r =
        item.rect.whole() ? TextureRect{0, 0, textureSize.x, textureSize.y} : item.rect;
    // Slice edges in the picture (texture coordinates) and on the box (local, x right, y up).
    float us[4] = {r.x, r.x + item.border.left, r.x + r.w - item.border.right, r.x + r.w};
    float vs[4] = {r.y, r.y + item.border.top, r.y + r.h - item.border.bottom, r.y + r.h};
    for (float& u : us) u /= textureSize.x;
    for (float& v : vs) v /= textureSize.y;
    // Border sizes on the box; an axis too short for both borders shrinks them alike.
    auto fit = [](float a, float b, float scale, float room) {
        a *= scale;
        b *= scale;
        // Borders of 20 and 20 in a room of 30 give k = 0.75, so 15 each and no middle. The second
        // test keeps a zero sum out of the division.
        if (a + b > room && a + b > 0) {
            const float k = room / (a + b);
            a *= k;
            b *= k;
        }
        return std::pair{a, b};
    };
    const float scale = std::max(item.borderScale, 0.0f);
    auto [left, right] = fit(item.border.left, item.border.right, scale, p.size.x);
    auto [top, bottom] = fit(item.border.top, item.border.bottom, scale, p.size.y);
    if (item.flipX) {
        // The picture mirrored in place: its right border on the left.
        std::swap(left, right);
        std::reverse(std::begin(us), std::end(us));
    }
    const float x0 = -p.size.x / 2, y0 = p.size.y / 2;
    const float xs[4] = {x0, x0 + left, x0 + p.size.x - right, x0 + p.size.x};
    const float ys[4] = {y0, y0 - top, y0 - p.size.y + bottom, y0 - p.size.y};
    // Fill counts over the whole box, not per slice.
    const float cut = x0 + p.size.x * std::clamp(item.fill, 0.0f, 1.0f);
    for (int row = 0; row < 3; ++row) {
        // Rows run downwards while y points up, hence the order of this subtraction.
        if (ys[row] - ys[row + 1] <= 0) continue;
        for (int col = 0; col < 3; ++col) {
            float a = xs[col], b = xs[col + 1], ua = us[col], ub = us[col + 1];
            if (b - a <= 0 || a >= cut) continue;
            if (b > cut) {
                // Needs the uncut b, so it comes before b moves. A box 100 wide with borders of 10
                // at fill 0.5 has its cut at 0: the middle, -40 to 40, keeps half its texture
                // span, and the right column is skipped.
                ub = ua + (ub - ua) * (cut - a) / (b - a);
                b = cut;
            }
            const float va = vs[row], vb = vs[row + 1];
            out.push_back({toScreen(p, {a, ys[row]}), {ua, va}});
            out.push_back({toScreen(p, {b, ys[row]}), {ub, va}});
            out.push_back({toScreen(p, {b, ys[row + 1]}), {ub, vb}});
            out.push_back({toScreen(p, {a, ys[row + 1]}), {ua, vb}});
        }
    }
}

void ItemGeometry::Mesh(const Placement& p, const DrawItem& item, std::vector<Vertex>& out) {
    out.clear();
    out.reserve(item.mesh.size() * 4);
    // Only positions are mirrored; each corner keeps its uv, so a flipped quad's corners run the
    // other way round.
    const float mirror = item.flipX ? -1.0f : 1.0f;
    for (const MeshQuad& q : item.mesh)
        for (std::size_t i = 0; i < 4; ++i)
            out.push_back({toScreen(p, {q.corners[i].x * mirror * p.size.x, q.corners[i].y * p.size.y}), q.uv[i]});
}

void ItemGeometry::Ellipse(const Placement& p, int segments, std::vector<Vec2>& out) {
    segments = std::max(segments, 3);
    out.clear();
    out.reserve(static_cast<std::size_t>(segments));
    for (int i = 0; i < segments; ++i) {
        // Starts at the right end, and i stops short of a full turn, so the first point is not
        // repeated at the end.
        float t = 2 * kPi * static_cast<float>(i) / static_cast<float>(segments);
        out.push_back(toScreen(p, {std::cos(t) * p.size.x / 2, std::sin(t) * p.size.y / 2}));
    }
}

Vec2 ItemGeometry::TextOrigin(const Placement& p, int align, Vec2 textSize) {
    int a = std::clamp(align, -1, 1);
    float anchor = p.center.x + static_cast<float>(a) * p.size.x / 2;
    // The angle plays no part. For a box 100 wide centred at x 200 and a text 40 wide, the left
    // edge is 150, 180 or 210 for align -1, 0 or 1.
    return {anchor - textSize.x * static_cast<float>(a + 1) / 2, p.center.y - textSize.y / 2};
}

}  // namespace ef
