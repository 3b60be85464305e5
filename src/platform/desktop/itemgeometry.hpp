#pragma once
/// Where a draw item lands on the logical 1280x720 canvas, as plain numbers any back end can
/// turn into triangles.
#include <array>
#include <optional>
#include <vector>

#include "platform/math.hpp"
#include "platform/render/drawlist.hpp"

namespace ef {

class Camera;

class ItemGeometry {
public:
    /// An item's box on the canvas: centre and size in logical pixels, angle in radians turning
    /// counter-clockwise as seen on screen.
    struct Placement {
        Vec2 center;
        Vec2 size;
        float angle = 0;
    };
    struct Vertex {
        Vec2 position;  ///< logical pixels
        Vec2 uv;        ///< texture coordinates, 0..1 over the whole texture
    };

    /// Screen items as they are; world items through the camera. Nothing for a world item
    /// without a camera.
    static std::optional<Placement> Place(const DrawItem& item, const Camera* camera);

    /// The four corners of a rect or picture, top left, top right, bottom right, bottom left
    /// (before turning), with the right part beyond item.fill cut off and the texture
    /// coordinates of item.rect (mirrored when item.flipX). textureSize in pixels; only used
    /// when item.rect is not the whole picture.
    static std::array<Vertex, 4> Quad(const Placement& p, const DrawItem& item, Vec2 textureSize = {});

    /// A picture with a border in nine quads (fewer where a slice is empty), four corners each
    /// in Quad's order, into out (emptied first): the border drawn at item.borderScale logical
    /// pixels per picture pixel (shrunk alike on an axis the box is too small for), the middle
    /// stretched. Fill, the texture rect and the mirror act as for Quad. textureSize in pixels.
    static void NineSlice(const Placement& p, const DrawItem& item, Vec2 textureSize,
                          std::vector<Vertex>& out);

    /// The corners of a mesh item's quads, four per quad in the item's order, into out (emptied
    /// first): the item's box placed like a picture's, mirrored when item.flipX.
    static void Mesh(const Placement& p, const DrawItem& item, std::vector<Vertex>& out);

    /// Points around an ellipse filling the placement's box, counter-clockwise on screen, into out
    /// (emptied first, so a caller can keep one list from frame to frame).
    static void Ellipse(const Placement& p, int segments, std::vector<Vec2>& out);

    /// Top left corner of a text of textSize pixels: vertically centred on the box, and left,
    /// centred or right in it for align -1, 0 or 1.
    static Vec2 TextOrigin(const Placement& p, int align, Vec2 textSize);
};

}  // namespace ef
