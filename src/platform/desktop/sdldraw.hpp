#pragma once
/// Draws draw lists with an SDL renderer whose logical size is the 1280x720 canvas.
#include "platform/desktop/sdlfont.hpp"
#include "platform/desktop/sdlpictures.hpp"
#include "platform/math.hpp"
#include "platform/render/drawlist.hpp"

struct SDL_Renderer;

namespace ef {

class Camera;

class SdlDraw {
public:
    explicit SdlDraw(SDL_Renderer* renderer);

    /// Bars black, canvas in the background colour.
    void Clear(Color background);
    /// Items in list order; world items through the camera, skipped without one. pixelScale is
    /// output pixels per logical pixel, for sharp text.
    void Draw(const DrawList& list, const Camera* camera, float pixelScale);
    /// After the frame's lists are drawn: lets go of texts no longer shown.
    void EndFrame() { font_.EndFrame(); }

private:
    void drawItem(const DrawItem& item, const Camera* camera, float pixelScale);

    SDL_Renderer* renderer_;
    SdlPictures pictures_;
    SdlFont font_;
};

}  // namespace ef
