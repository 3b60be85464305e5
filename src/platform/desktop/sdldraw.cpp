/*
 * Draws the items of a list in order, each as a batch of triangles or as texture copies in canvas
 * units. drawItem gets an item's place from ItemGeometry and picks the drawing by kind; pictures
 * and letters come from caches that load on first use. Meshes go through shared scratch vectors:
 * drawMesh fills corners_ and meshIndices_, and drawFaded, renderMesh and meshVertices read them,
 * so the calls must keep that order. Cached textures carry their blend mode and tint from one draw
 * to the next, so these are either set anew before each copy or put back afterwards.
 */
#include "platform/desktop/sdldraw.hpp"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/render/camera.hpp"

namespace ef {
namespace {

/// Enough segments that an ellipse looks round at its size, without wasting triangles on dots.
constexpr int kMinSegments = 12, kMaxSegments = 64;

// Clamping comes first because the narrowing cast would wrap: 1.2 would become 306 and then 50.
// Halves round up, so 0.5 gives 128.
Uint8 channel(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); }
SDL_Color sdlColor(Color c) { return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)}; }
SDL_Vertex vertex(Vec2 p, SDL_Color c, Vec2 uv = {}) { return {{p.x, p.y}, c, {uv.x, uv.y}}; }

// The two triangles share the diagonal from corner 0 to corner 2, so the corners must run around
// the quad in order. A null texture fills it with the plain colour.
void drawQuad(SDL_Renderer* r, const std::array<ItemGeometry::Vertex, 4>& q, SDL_Color c, SDL_Texture* texture) {
    SDL_Vertex v[4];
    for (int i = 0; i < 4; ++i) v[i] = vertex(q[i].position, c, q[i].uv);
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(r, texture, v, 4, indices, 6);
}

}  // namespace

SdlDraw::SdlDraw(SDL_Renderer* renderer) : renderer_(renderer), pictures_(renderer) {}

// The map lookup adds an empty pointer for a new face, which is filled at once. Entries are not
// removed while this object lives, so the returned reference stays good.
SdlFont& SdlDraw::font(const std::string& face) {
    std::unique_ptr<SdlFont>& f = fonts_[face];
    if (!f) f = std::make_unique<SdlFont>(renderer_, SdlFont::PathOf(face));
    return *f;
}

void SdlDraw::EndFrame() {
    for (auto& [face, f] : fonts_) f->EndFrame();
}

// The renderer is borrowed and must still exist here, since destroying an SDL renderer frees its
// textures too.
SdlDraw::~SdlDraw() {
    if (faded_) SDL_DestroyTexture(faded_);
}

void SdlDraw::drawEllipse(const ItemGeometry::Placement& p, SDL_Color c) {
    // One segment for every 4 units of the longer size, within the limits: 100 gives 25, 10 gives
    // 12 and 400 gives 64.
    int segments = std::clamp(static_cast<int>(std::max(p.size.x, p.size.y) / 4), kMinSegments, kMaxSegments);
    ItemGeometry::Ellipse(p, segments, rim_);
    fan_.clear();
    fan_.push_back(vertex(p.center, c));
    for (Vec2 point : rim_) fan_.push_back(vertex(point, c));
    fanIndices_.clear();
    // Vertex 0 is the centre and rim point i is vertex 1 + i. The modulo closes the shape: with 12
    // rim points the last triangle is 0, 12, 1.
    for (int i = 0; i < static_cast<int>(rim_.size()); ++i) {
        fanIndices_.push_back(0);
        fanIndices_.push_back(1 + i);
        fanIndices_.push_back(1 + (i + 1) % static_cast<int>(rim_.size()));
    }
    SDL_RenderGeometry(renderer_, nullptr, fan_.data(), static_cast<int>(fan_.size()), fanIndices_.data(),
                       static_cast<int>(fanIndices_.size()));
}

// Each run of four corners belongs to one part, so corners 4 to 7 take the opacity of
// item.mesh[1]; corners_ must have been filled from this same item. Opacities multiply: alpha 128
// with a part at 0.5 gives 64.
void SdlDraw::meshVertices(SDL_Color colour, const DrawItem& item, Vec2 origin, float scale) {
    mesh_.clear();
    for (std::size_t i = 0; i < corners_.size(); ++i) {
        SDL_Color v = colour;
        v.a = channel(static_cast<float>(colour.a) / 255 * item.mesh[i / 4].alpha);
        mesh_.push_back(vertex((corners_[i].position - origin) * scale, v, corners_[i].uv));
    }
}

void SdlDraw::drawMesh(const ItemGeometry::Placement& p, const DrawItem& item, SDL_Color c, float pixelScale) {
    // The parts in one batch; a missing atlas still shows the figure's shape, tinted.
    const SdlPictures::Picture* pic = pictures_.Get(item.picture);
    SDL_Texture* texture = pic ? pic->texture : nullptr;
    ItemGeometry::Mesh(p, item, corners_);
    // Quad 1 gets the indices 4, 5, 6, 4, 6, 7. Both ways of drawing below use this list.
    meshIndices_.clear();
    for (int q = 0; q < static_cast<int>(item.mesh.size()); ++q)
        for (int k : {0, 1, 2, 0, 2, 3}) meshIndices_.push_back(q * 4 + k);
    // Only a textured, translucent figure needs the detour. When it fails, the parts are drawn
    // straight onto the canvas instead.
    if (texture && c.a < 255 && drawFaded(item, texture, c, pixelScale)) return;
    renderMesh(item, texture, c, {}, 1);
}

void SdlDraw::renderMesh(const DrawItem& item, SDL_Texture* texture, SDL_Color c, Vec2 origin, float scale) {
    meshVertices(c, item, origin, scale);
    SDL_RenderGeometry(renderer_, texture, mesh_.data(), static_cast<int>(mesh_.size()), meshIndices_.data(),
                       static_cast<int>(meshIndices_.size()));
    if (texture && item.flash > 0) {
        // As for a picture: the parts added on top, brightened, their shapes kept.
        const Uint8 f = channel(std::min(1.0f, item.flash));
        // Keeping c.a lets the flash fade with the figure. Additive blending leaves the target's
        // alpha alone, so inside faded_ the flash does not widen the shape.
        meshVertices(SDL_Color{f, f, f, c.a}, item, origin, scale);
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_ADD);
        SDL_RenderGeometry(renderer_, texture, mesh_.data(), static_cast<int>(mesh_.size()), meshIndices_.data(),
                           static_cast<int>(meshIndices_.size()));
        // The texture is shared through the picture cache; left in additive mode, later draws of
        // it would brighten what lies beneath instead of covering it.
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    }
}

bool SdlDraw::drawFaded(const DrawItem& item, SDL_Texture* texture, SDL_Color c, float pixelScale) {
    // The figure's box on the canvas, in output pixels.
    Vec2 lo{Camera::kScreenWidth, Camera::kScreenHeight}, hi{0, 0};
    // The box starts inside out, so with no corners it stays empty and the check below returns
    // early.
    for (const ItemGeometry::Vertex& v : corners_) {
        lo = {std::min(lo.x, v.position.x), std::min(lo.y, v.position.y)};
        hi = {std::max(hi.x, v.position.x), std::max(hi.y, v.position.y)};
    }
    lo = {std::max(lo.x, 0.0f), std::max(lo.y, 0.0f)};
    hi = {std::min(hi.x, Camera::kScreenWidth), std::min(hi.y, Camera::kScreenHeight)};
    // True means nothing is left to draw, so the caller does not fall back to renderMesh.
    if (hi.x <= lo.x || hi.y <= lo.y) return true;  // off the canvas
    // Rounded up so that no part of a pixel is cut off: 100.5 units at scale 1.5 are 150.75
    // pixels, hence 151.
    const int w = static_cast<int>(std::ceil((hi.x - lo.x) * pixelScale)),
              h = static_cast<int>(std::ceil((hi.y - lo.y) * pixelScale));
    // The texture only grows, each side by itself, so figures of different sizes do not recreate
    // it in turn: 300x200 followed by 200x400 makes 300x400. After a failed creation faded_ is
    // null, and the next call tries again.
    if (!faded_ || fadedW_ < w || fadedH_ < h) {
        if (faded_) SDL_DestroyTexture(faded_);
        fadedW_ = std::max(fadedW_, w);
        fadedH_ = std::max(fadedH_, h);
        faded_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, fadedW_, fadedH_);
        if (!faded_) return false;
        SDL_SetTextureBlendMode(faded_, SDL_BLENDMODE_BLEND);
    }
    // Remembered so that drawing resumes where it was; null stands for the renderer's own output.
    SDL_Texture* target = SDL_GetRenderTarget(renderer_);
    if (SDL_SetRenderTarget(renderer_, faded_) != 0) return false;
    // The texture still holds the last figure drawn into it, so it is wiped to fully transparent.
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
    SDL_RenderClear(renderer_);
    // Drawn white and opaque, because colour and fade are applied once to the whole below.
    // Coordinates in the target are texture pixels, so the box's corner moves to 0,0 and
    // pixelScale is applied here.
    renderMesh(item, texture, SDL_Color{255, 255, 255, 255}, lo, pixelScale);
    SDL_SetRenderTarget(renderer_, target);
    SDL_SetTextureColorMod(faded_, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(faded_, c.a);
    // Only the top left part was used by this figure; the texture may be larger.
    const SDL_Rect from{0, 0, w, h};
    // The size comes from the rounded pixels, not from the box, so the copy is not stretched: 151
    // pixels at scale 1.5 cover 100.67 units.
    const SDL_FRect to{lo.x, lo.y, static_cast<float>(w) / pixelScale, static_cast<float>(h) / pixelScale};
    SDL_RenderCopyF(renderer_, faded_, &from, &to);
    return true;
}

void SdlDraw::drawSlices(const ItemGeometry::Placement& p, const DrawItem& item, Vec2 textureSize,
                         SDL_Color c, SDL_Texture* texture) {
    ItemGeometry::NineSlice(p, item, textureSize, corners_);
    mesh_.clear();
    meshIndices_.clear();
    for (std::size_t i = 0; i < corners_.size(); ++i) {
        mesh_.push_back(vertex(corners_[i].position, c, corners_[i].uv));
        // Indices are added once a quad's fourth corner is in: at i = 7 they start from 4.
        if (i % 4 == 3)
            for (int k : {0, 1, 2, 0, 2, 3}) meshIndices_.push_back(static_cast<int>(i - 3) + k);
    }
    SDL_RenderGeometry(renderer_, texture, mesh_.data(), static_cast<int>(mesh_.size()),
                       meshIndices_.data(), static_cast<int>(meshIndices_.size()));
}

void SdlDraw::Clear(Color background) {
    // SDL_RenderClear ignores the viewport and so reaches the bars; the rectangle filled
    // afterwards covers the canvas alone.
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_Color c = sdlColor(background);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    SDL_FRect canvas{0, 0, Camera::kScreenWidth, Camera::kScreenHeight};
    SDL_RenderFillRectF(renderer_, &canvas);
}

void SdlDraw::Draw(const DrawList& list, const Camera* camera, float pixelScale) {
    for (const DrawItem& item : list.items()) drawItem(item, camera, pixelScale);
}

void SdlDraw::drawItem(const DrawItem& item, const Camera* camera, float pixelScale) {
    std::optional<ItemGeometry::Placement> p = ItemGeometry::Place(item, camera);
    // No placement means the item is not drawn, as with a world item when there is no camera.
    if (!p) return;
    SDL_Color c = sdlColor(item.color);
    switch (item.kind) {
    case DrawItem::Kind::Rect:
        drawQuad(renderer_, ItemGeometry::Quad(*p, item), c, nullptr);
        break;
    case DrawItem::Kind::Ellipse:
        drawEllipse(*p, c);
        break;
    case DrawItem::Kind::Mesh:
        drawMesh(*p, item, c, pixelScale);
        break;
    case DrawItem::Kind::Picture: {
        // A missing picture still shows where it would be, as its tinted box.
        const SdlPictures::Picture* pic = pictures_.Get(item.picture);
        Vec2 size = pic ? Vec2(static_cast<float>(pic->width), static_cast<float>(pic->height)) : Vec2();
        if (pic && !item.border.none()) {
            drawSlices(*p, item, size, c, pic->texture);
            break;
        }
        const auto quad = ItemGeometry::Quad(*p, item, size);
        drawQuad(renderer_, quad, c, pic ? pic->texture : nullptr);
        if (pic && item.flash > 0) {
            // The same picture added on top: its own colours brightened, its shape kept.
            const Uint8 f = channel(std::min(1.0f, item.flash));
            SDL_SetTextureBlendMode(pic->texture, SDL_BLENDMODE_ADD);
            drawQuad(renderer_, quad, SDL_Color{f, f, f, c.a}, pic->texture);
            SDL_SetTextureBlendMode(pic->texture, SDL_BLENDMODE_BLEND);
        }
        break;
    }
    case DrawItem::Kind::Text: {
        // Letters are rendered at output size: 20 units at scale 1.5 ask for 30 pixels. The lower
        // limit of 1 keeps tiny text from asking for size 0, and keeps a thin outline from
        // rounding away.
        int px = std::max(1, static_cast<int>(std::lround(item.fontSize * pixelScale)));
        int outline = item.outline > 0 ? std::max(1, static_cast<int>(std::lround(item.outline * pixelScale))) : 0;
        const SdlFont::Text* t = font(item.font).Get(item.text, px, item.align, outline);
        if (!t) return;
        // Back from pixels to canvas units: 90 pixels at scale 1.5 are 60 units.
        Vec2 size{static_cast<float>(t->width) / pixelScale, static_cast<float>(t->height) / pixelScale};
        Vec2 origin = ItemGeometry::TextOrigin(*p, item.align, size);
        if (t->outline) {
            // The outlined letters are the plain ones grown by the outline on every side.
            SDL_Color o = sdlColor(item.outlineColor);
            SDL_SetTextureColorMod(t->outline, o.r, o.g, o.b);
            // The outline fades with its text: alpha 200 under a text alpha of 128 gives 100.
            SDL_SetTextureAlphaMod(t->outline, static_cast<Uint8>(o.a * c.a / 255));
            // Uses the rounded pixel outline the texture was made with; item.outline itself could
            // set the two layers slightly apart.
            const float grow = static_cast<float>(outline) / pixelScale;
            SDL_FRect back{origin.x - grow, origin.y - grow, static_cast<float>(t->outlineWidth) / pixelScale,
                           static_cast<float>(t->outlineHeight) / pixelScale};
            SDL_RenderCopyExF(renderer_, t->outline, nullptr, &back, -p->angle * 180 / kPi, nullptr, SDL_FLIP_NONE);
        }
        // The same cached text may be shown in several colours, so the tint is set before every
        // copy.
        SDL_SetTextureColorMod(t->texture, c.r, c.g, c.b);
        SDL_SetTextureAlphaMod(t->texture, c.a);
        SDL_FRect dst{origin.x, origin.y, size.x, size.y};
        // SDL turns clockwise in degrees, hence the sign and the conversion from radians. With no
        // pivot given, the copy turns about its own centre.
        SDL_RenderCopyExF(renderer_, t->texture, nullptr, &dst, -p->angle * 180 / kPi, nullptr, SDL_FLIP_NONE);
        break;
    }
    }
}

}  // namespace ef
