/*
 * Dims and orders a frame's gathered items in place. Both fades multiply alpha, so a group's fade
 * and the fade over figures combine. FadeFrom goes by index, which means something only until Sort
 * reorders the list.
 */
#include "platform/render/drawlist.hpp"

#include <algorithm>

#include "platform/render/drawnbox.hpp"

namespace ef {

void DrawList::Sort() {
    std::stable_sort(items_.begin(), items_.end(), [](const DrawItem& a, const DrawItem& b) {
        if (a.space != b.space) return a.space == DrawItem::Space::World;
        return a.order < b.order;
    });
}

void DrawList::FadeFrom(std::size_t first, float alpha) {
    for (std::size_t i = first; i < items_.size(); ++i) {
        items_[i].color.a *= alpha;
        items_[i].outlineColor.a *= alpha;
    }
}

void DrawList::FadeOverFigures(const Camera* camera) {
    std::vector<ScreenRect> figures;
    for (const DrawItem& item : items_) {
        ScreenRect box;
        if (item.space == DrawItem::Space::World && item.kind == DrawItem::Kind::Mesh &&
            item.color.a > 0 && DrawnBox(item, camera, box))
            figures.push_back(box);
    }
    if (figures.empty()) return;
    for (DrawItem& item : items_) {
        if (item.fadeAlpha >= 1) continue;
        const ScreenRect r{item.fadeRect[0], item.fadeRect[1], item.fadeRect[2], item.fadeRect[3]};
        // One overlap is enough, and the fade applies once however many figures stand there: alpha
        // 0.8 with fadeAlpha 0.5 gives 0.4 behind one hero or three.
        if (std::any_of(figures.begin(), figures.end(),
                        [&](const ScreenRect& f) { return Overlaps(f, r); })) {
            item.color.a *= item.fadeAlpha;
            item.outlineColor.a *= item.fadeAlpha;
        }
    }
}

}  // namespace ef
