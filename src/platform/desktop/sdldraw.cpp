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

Uint8 channel(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); }
SDL_Color sdlColor(Color c) { return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)}; }
SDL_Vertex vertex(Vec2 p, SDL_Color c, Vec2 uv = {}) { return {{p.x, p.y}, c, {uv.x, uv.y}}; }

void drawQuad(SDL_Renderer* r, const std::array<ItemGeometry::Vertex, 4>& q, SDL_Color c, SDL_Texture* texture) {
    SDL_Vertex v[4];
    for (int i = 0; i < 4; ++i) v[i] = vertex(q[i].position, c, q[i].uv);
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(r, texture, v, 4, indices, 6);
}

}  // namespace

SdlDraw::SdlDraw(SDL_Renderer* renderer) : renderer_(renderer), pictures_(renderer) {}

SdlFont& SdlDraw::font(const std::string& face) {
    std::unique_ptr<SdlFont>& f = fonts_[face];
    if (!f) f = std::make_unique<SdlFont>(renderer_, SdlFont::PathOf(face));
    return *f;
}

void SdlDraw::EndFrame() {
    for (auto& [face, f] : fonts_) f->EndFrame();
}

SdlDraw::~SdlDraw() = default;

void SdlDraw::drawEllipse(const ItemGeometry::Placement& p, SDL_Color c) {
    int segments = std::clamp(static_cast<int>(std::max(p.size.x, p.size.y) / 4), kMinSegments, kMaxSegments);
    ItemGeometry::Ellipse(p, segments, rim_);
    fan_.clear();
    fan_.push_back(vertex(p.center, c));
    for (Vec2 point : rim_) fan_.push_back(vertex(point, c));
    fanIndices_.clear();
    for (int i = 0; i < static_cast<int>(rim_.size()); ++i) {
        fanIndices_.push_back(0);
        fanIndices_.push_back(1 + i);
        fanIndices_.push_back(1 + (i + 1) % static_cast<int>(rim_.size()));
    }
    SDL_RenderGeometry(renderer_, nullptr, fan_.data(), static_cast<int>(fan_.size()), fanIndices_.data(),
                       static_cast<int>(fanIndices_.size()));
}

void SdlDraw::drawMesh(const ItemGeometry::Placement& p, const DrawItem& item, SDL_Color c) {
    // The parts in one batch; a missing atlas still shows the figure's shape, tinted.
    const SdlPictures::Picture* pic = pictures_.Get(item.picture);
    SDL_Texture* texture = pic ? pic->texture : nullptr;
    ItemGeometry::Mesh(p, item, corners_);
    auto fill = [&](SDL_Color colour) {
        mesh_.clear();
        for (std::size_t i = 0; i < corners_.size(); ++i) {
            SDL_Color v = colour;
            v.a = channel(static_cast<float>(colour.a) / 255 * item.mesh[i / 4].alpha);
            mesh_.push_back(vertex(corners_[i].position, v, corners_[i].uv));
        }
    };
    meshIndices_.clear();
    for (int q = 0; q < static_cast<int>(item.mesh.size()); ++q)
        for (int k : {0, 1, 2, 0, 2, 3}) meshIndices_.push_back(q * 4 + k);
    fill(c);
    SDL_RenderGeometry(renderer_, texture, mesh_.data(), static_cast<int>(mesh_.size()), meshIndices_.data(),
                       static_cast<int>(meshIndices_.size()));
    if (texture && item.flash > 0) {
        // As for a picture: the parts added on top, brightened, their shapes kept.
        const Uint8 f = channel(std::min(1.0f, item.flash));
        fill(SDL_Color{f, f, f, c.a});
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_ADD);
        SDL_RenderGeometry(renderer_, texture, mesh_.data(), static_cast<int>(mesh_.size()), meshIndices_.data(),
                           static_cast<int>(meshIndices_.size()));
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    }
}

void SdlDraw::Clear(Color background) {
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
        drawMesh(*p, item, c);
        break;
    case DrawItem::Kind::Picture: {
        // A missing picture still shows where it would be, as its tinted box.
        const SdlPictures::Picture* pic = pictures_.Get(item.picture);
        Vec2 size = pic ? Vec2(static_cast<float>(pic->width), static_cast<float>(pic->height)) : Vec2();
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
        int px = std::max(1, static_cast<int>(std::lround(item.fontSize * pixelScale)));
        int outline = item.outline > 0 ? std::max(1, static_cast<int>(std::lround(item.outline * pixelScale))) : 0;
        const SdlFont::Text* t = font(item.font).Get(item.text, px, item.align, outline);
        if (!t) return;
        Vec2 size{static_cast<float>(t->width) / pixelScale, static_cast<float>(t->height) / pixelScale};
        Vec2 origin = ItemGeometry::TextOrigin(*p, item.align, size);
        if (t->outline) {
            // The outlined letters are the plain ones grown by the outline on every side.
            SDL_Color o = sdlColor(item.outlineColor);
            SDL_SetTextureColorMod(t->outline, o.r, o.g, o.b);
            SDL_SetTextureAlphaMod(t->outline, static_cast<Uint8>(o.a * c.a / 255));
            const float grow = static_cast<float>(outline) / pixelScale;
            SDL_FRect back{origin.x - grow, origin.y - grow, static_cast<float>(t->outlineWidth) / pixelScale,
                           static_cast<float>(t->outlineHeight) / pixelScale};
            SDL_RenderCopyExF(renderer_, t->outline, nullptr, &back, -p->angle * 180 / kPi, nullptr, SDL_FLIP_NONE);
        }
        SDL_SetTextureColorMod(t->texture, c.r, c.g, c.b);
        SDL_SetTextureAlphaMod(t->texture, c.a);
        SDL_FRect dst{origin.x, origin.y, size.x, size.y};
        SDL_RenderCopyExF(renderer_, t->texture, nullptr, &dst, -p->angle * 180 / kPi, nullptr, SDL_FLIP_NONE);
        break;
    }
    }
}

}  // namespace ef
