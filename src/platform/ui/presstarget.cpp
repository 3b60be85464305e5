#include "platform/ui/presstarget.hpp"

#include "platform/render/drawlist.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/scrollview.hpp"
#include "platform/ui/slider.hpp"
#include "platform/world.hpp"

namespace ef {

namespace {
/// Whether o holds a touch target of its own.
bool isTarget(const GameObject& o) {
    for (const auto& s : o.scripts()) {
        if (!s->isActiveAndEnabled()) continue;
        if (ScriptAs<Button>(s.get()) || ScriptAs<ScrollView>(s.get())) return true;
        if (const Slider* sl = ScriptAs<Slider>(s.get()); sl && sl->interactable) return true;
    }
    return false;
}

/// Takes in the screen items the scripts of o draw: the top-most (top = true) or the lowest.
void drawnBy(const GameObject& o, bool top, DrawList& scratch, DrawLayer& layer) {
    for (const auto& s : o.scripts()) {
        if (!s->isActiveAndEnabled()) continue;
        scratch.Clear();
        s->Draw(scratch);
        const std::size_t rank = 2 * s->listIndex() + 1;
        for (const DrawItem& item : scratch.items()) {
            if (item.space != DrawItem::Space::Screen) continue;
            const bool above =
                item.order > layer.order || (item.order == layer.order && rank > layer.rank);
            if (!layer.drawn || above == top) layer = {true, item.order, rank};
        }
    }
}

/// What o draws and what its descendants draw as part of it: those not inside a target of
/// their own (a button's icon, a panel's heading).
void drawnWithParts(const GameObject& o, bool top, DrawList& scratch, DrawLayer& layer) {
    drawnBy(o, top, scratch, layer);
    for (const GameObject* c : o.children())
        if (c->activeInHierarchy() && !isTarget(*c)) drawnWithParts(*c, top, scratch, layer);
}

/// The lowest item drawn by any descendant of o.
void lowestBelow(const GameObject& o, DrawList& scratch, DrawLayer& lowest) {
    for (const GameObject* c : o.children()) {
        if (!c->activeInHierarchy()) continue;
        drawnBy(*c, false, scratch, lowest);
        lowestBelow(*c, scratch, lowest);
    }
}
}  // namespace

DrawLayer DrawLayerOf(const Script& target) {
    DrawList scratch;
    DrawLayer layer;
    drawnWithParts(target.gameObject(), true, scratch, layer);
    for (const GameObject* o = target.gameObject().parent(); o && !layer.drawn; o = o->parent())
        drawnBy(*o, true, scratch, layer);
    if (layer.drawn) return layer;
    lowestBelow(target.gameObject(), scratch, layer);
    if (layer.drawn) --layer.rank;
    return layer;
}

bool TakesPressFrom(const Script& a, const DrawLayer& la, const Script& b, const DrawLayer& lb) {
    if (la.drawn != lb.drawn) return la.drawn;
    if (la.drawn && la.order != lb.order) return la.order > lb.order;
    if (la.drawn && la.rank != lb.rank) return la.rank > lb.rank;
    const GameObject &ao = a.gameObject(), &bo = b.gameObject();
    if (ao.isDescendantOf(bo)) return true;
    if (bo.isDescendantOf(ao)) return false;
    return a.listIndex() > b.listIndex();
}

bool DragsAlong(const ScrollView& view, const Script& top) {
    const GameObject& o = top.gameObject();
    const GameObject* content = view.content.get();
    return &o == &view.gameObject() || o.isDescendantOf(view.gameObject()) ||
           (content && (&o == content || o.isDescendantOf(*content)));
}

}  // namespace ef
