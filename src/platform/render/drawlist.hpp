#pragma once
/// What one frame shows, as a flat list that any back end can draw: the headless renderer keeps
/// it for tests, the desktop draws it with SDL. Components add their items in Script::Draw.
#include <array>
#include <string>
#include <vector>

#include "platform/math.hpp"

namespace ef {

class Camera;

/// A rectangle of a texture in pixels; all zero means the whole picture.
struct TextureRect {
    float x = 0, y = 0, w = 0, h = 0;
    bool whole() const { return w <= 0 || h <= 0; }
};

/// The edges of a picture that keep their size when it is stretched (a nine-slice): picture
/// pixels from each side. The corners stay as drawn, the edges stretch along their length and the
/// middle both ways, so a framed panel of any size keeps its frame. All zero: stretched whole.
struct Border {
    float left = 0, top = 0, right = 0, bottom = 0;
    bool none() const { return left <= 0 && top <= 0 && right <= 0 && bottom <= 0; }
};

/// One frame of a sheet: equal cells laid left to right, then in rows; columns 0 means none.
struct SheetCell {
    int index = 0, columns = 0, rows = 0;
    bool none() const { return columns <= 0 || rows <= 0; }
};

/// One textured quad of a mesh item: a part of a figure drawn from its rig.
struct MeshQuad {
    /// In the item's box: -0.5..0.5 across its size, x right, y up (before flip and angle).
    std::array<Vec2, 4> corners;
    std::array<Vec2, 4> uv;  ///< 0..1 over the picture
    float alpha = 1;         ///< times the item's colour
};

struct DrawItem {
    enum class Kind {
        Rect,
        Ellipse,
        Picture,
        Text,
        Mesh,  ///< the quads of mesh from picture, in order (a figure's parts)
    };
    enum class Space {
        World,   ///< centre and size in metres, seen through the camera
        Screen,  ///< centre and size in logical pixels of the 1280x720 canvas, origin top left, y down
    };
    Kind kind = Kind::Rect;
    Space space = Space::World;
    Vec2 center;
    Vec2 size{1, 1};
    float angle = 0;          ///< radians, counter-clockwise in world space
    bool flipX = false;       ///< mirrored (an object turned half about the vertical axis)
    Color color;
    std::string picture;      ///< PNG path under assets/, when kind is Picture
    TextureRect rect;
    Border border;            ///< when set, the picture is drawn in nine slices
    float borderScale = 1;    ///< logical pixels per picture pixel of the border
    SheetCell cell;           ///< when set, the part of the picture shown (instead of rect)
    std::vector<MeshQuad> mesh;  ///< when kind is Mesh
    float fill = 1;           ///< 0..1: share shown, cut from the right (bars)
    float flash = 0;          ///< 0..1: a picture drawn again added onto itself, brightened (a hit)
    std::string text;
    float fontSize = 24;      ///< logical pixels
    std::string font;         ///< face: "" plain, "title", "text" or "numbers"
    float outline = 0;        ///< logical pixels of outline around the letters; 0 none
    Color outlineColor{0, 0, 0, 1};
    int align = 0;            ///< -1 left, 0 centre, 1 right
    int order = 0;            ///< drawn from low to high; world before screen
    /// A screen item over the play field (a touch button's picture): drawn at fadeAlpha times
    /// its alpha while a figure's drawn box overlaps fadeRect (logical pixels, origin top
    /// left). 1 never fades.
    float fadeAlpha = 1;
    std::array<float, 4> fadeRect{};  ///< x, y, w, h

    /// An item of kind in screen space, centre and size in logical pixels.
    static DrawItem onScreen(Kind kind, Vec2 center, Vec2 size) {
        DrawItem d;
        d.kind = kind;
        d.space = Space::Screen;
        d.center = center;
        d.size = size;
        return d;
    }
};

class DrawList {
public:
    void Add(DrawItem item) { items_.push_back(std::move(item)); }
    void Clear() { items_.clear(); }
    /// Sorted: world items, then screen items, each by order, stable within an order.
    void Sort();
    /// Lowers the alpha of the items marked to fade (DrawItem::fadeAlpha) whose rectangle a
    /// figure's drawn box overlaps (world mesh items, seen through camera): what stands behind
    /// a button shows through it. Only the look changes.
    void FadeOverFigures(const Camera* camera);
    const std::vector<DrawItem>& items() const { return items_; }
    std::size_t size() const { return items_.size(); }
    /// Multiplies the alpha of the items from index `first` on (their colour and outline).
    void FadeFrom(std::size_t first, float alpha);

private:
    std::vector<DrawItem> items_;
};

}  // namespace ef
