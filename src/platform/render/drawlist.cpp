#include "platform/render/drawlist.hpp"

#include <algorithm>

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

}  // namespace ef
