#pragma once
/// Draws draw lists with an SDL renderer whose logical size is the 1280x720 canvas.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/desktop/itemgeometry.hpp"
#include "platform/desktop/sdlfont.hpp"
#include "platform/desktop/sdlpictures.hpp"
#include "platform/math.hpp"
#include "platform/render/drawlist.hpp"

struct SDL_Renderer;
struct SDL_Color;
struct SDL_Vertex;
struct SDL_Texture;

namespace ef {

class Camera;

class SdlDraw {
public:
    explicit SdlDraw(SDL_Renderer* renderer);
    ~SdlDraw();

    /// Bars black, canvas in the background colour.
    void Clear(Color background);
    /// Items in list order; world items through the camera, skipped without one. pixelScale is
    /// output pixels per logical pixel, for sharp text.
    void Draw(const DrawList& list, const Camera* camera, float pixelScale);
    /// After the frame's lists are drawn: lets go of texts no longer shown.
    void EndFrame();

private:
    void drawItem(const DrawItem& item, const Camera* camera, float pixelScale);
    void drawEllipse(const ItemGeometry::Placement& p, SDL_Color c);
    /// A picture with a border, in its nine slices (one call).
    void drawSlices(const ItemGeometry::Placement& p, const DrawItem& item, Vec2 textureSize, SDL_Color c,
                    SDL_Texture* texture);
    void drawMesh(const ItemGeometry::Placement& p, const DrawItem& item, SDL_Color c, float pixelScale);
    /// A translucent figure drawn whole first and then faded, as one picture: its parts do not
    /// show through each other. False when the renderer cannot draw into a texture.
    bool drawFaded(const DrawItem& item, SDL_Texture* texture, SDL_Color c, float pixelScale);
    /// The quads at corners_ in one call, moved by -origin and scaled, then brightened on top
    /// when the item flashes.
    void renderMesh(const DrawItem& item, SDL_Texture* texture, SDL_Color c, Vec2 origin, float scale);
    /// The corners_ as vertices of colour (times each quad's opacity), moved and scaled so.
    void meshVertices(SDL_Color colour, const DrawItem& item, Vec2 origin, float scale);

    SDL_Renderer* renderer_;
    SdlPictures pictures_;
    /// One per face, opened the first time a text asks for it.
    SdlFont& font(const std::string& face);
    std::map<std::string, std::unique_ptr<SdlFont>> fonts_;
    // Kept between ellipses: particles draw hundreds of them a frame.
    std::vector<Vec2> rim_;
    std::vector<SDL_Vertex> fan_;
    std::vector<int> fanIndices_;
    // Kept between figures likewise.
    std::vector<ItemGeometry::Vertex> corners_;
    std::vector<SDL_Vertex> mesh_;
    std::vector<int> meshIndices_;
    SDL_Texture* faded_ = nullptr;  ///< where a translucent figure is drawn whole
    int fadedW_ = 0, fadedH_ = 0;
};

}  // namespace ef
