/*
 * BeginFrame drains the input queue, lets go of stale holds, then feeds either the advert or the
 * handler for each event type. A press is resolved once, in targetAt, and what it hit is
 * remembered per pointer id or key slot; later moves and ups work from those maps, not from what
 * lies under the pointer by then. The maps keep ObjectRefs that are looked up again before use,
 * because button, slider and world handlers can remove objects.
 */
#include "platform/ui/uievents.hpp"

#include <cmath>

#include "platform/ads/advertisement.hpp"
#include "platform/physics/physicsworld.hpp"
#include "platform/render/camera.hpp"
#include "platform/time.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/presstarget.hpp"
#include "platform/ui/scrollview.hpp"
#include "platform/ui/slider.hpp"
#include "platform/ui/uirect.hpp"
#include "platform/world.hpp"

namespace ef {
namespace {
// Keys and pad buttons share the keyButtons_ map: pad value 3 becomes slot 103, and dropStale
// subtracts the offset again. This needs each key value to stay below 100.
constexpr int kPadOffset = 100;
/// Logical pixels a pointer may move and still tap: past it, it is swiping a scroll view.
constexpr float kTapSlop = 16;

bool isKey(const InputEvent& e) {
    return e.type == InputEvent::Type::KeyDown || e.type == InputEvent::Type::KeyUp;
}

// k and p start uninitialised and are read only after their lookup succeeded, so the order of the
// && terms matters.
bool named(const Button& b, const InputEvent& e) {
    Key k;
    PadButton p;
    if (isKey(e)) return !b.key.empty() && KeyFromName(b.key, k) && k == e.key;
    return !b.padButton.empty() && PadButtonFromName(b.padButton, p) && p == e.pad;
}

int slotOf(const InputEvent& e) {
    return isKey(e) ? static_cast<int>(e.key) : kPadOffset + static_cast<int>(e.pad);
}

// Never clicks and leaves the hold maps alone: the caller erases the entry. An object that is gone
// or has no Button any more is skipped.
void release(const ObjectRef& o) {
    if (GameObject* g = o.get())
        if (Button* b = g->Get<Button>()) b->Release();
}
}  // namespace

void UIEvents::BeginFrame() {
    std::vector<InputEvent> events = Input::TakeEvents();
    // Runs before the advert check, so holds also end while an advert swallows the events. A
    // pointer up swallowed that way keeps its button for that frame; the next frame finds it
    // neither held nor in the events and releases it without a click.
    dropStale(events);
    const bool adBefore = adShowing_;
    adShowing_ = Advertisement::showing();
    if (adShowing_) {
        // Input goes to the advert alone. Not in its first frame: those events were made before
        // it came up (the tap that asked for it, say).
        if (AdPresenter* ad = Advertisement::presenter(); ad && adBefore)
            for (const InputEvent& e : events)
                if (e.type == InputEvent::Type::PointerDown) ad->PointerDown(e.position);
        return;
    }
    // A person's press that lands just after an advert went, by itself or by another press, was
    // aimed at it (at its close button, say, over the level's pause button): it reaches nothing.
    // Simulated adverts have no one to aim at them.
    sinceAdvert_ =
        adBefore && Advertisement::presenter() ? 0 : sinceAdvert_ + Time::unscaledDeltaTime();
    // Only pointer downs are held back. Moves and ups still pass, since they act only on holds
    // recorded by an earlier press, and keys are not affected.
    const bool aimedAtAdvert = sinceAdvert_ < kAfterAdvertSeconds;
    using T = InputEvent::Type;
    for (const InputEvent& e : events) {
        switch (e.type) {
            case T::PointerDown:
                if (!aimedAtAdvert) pointerDown(e.pointer, e.position);
                break;
            case T::PointerMove:
                pointerMove(e.pointer, e.position);
                break;
            case T::PointerUp:
                pointerUp(e.pointer, e.position);
                break;
            case T::KeyDown:
            case T::PadDown:
                keyChanged(true, e);
                break;
            case T::KeyUp:
            case T::PadUp:
                keyChanged(false, e);
                break;
            case T::PadAxis:
            case T::Reset:
            case T::Focus:
                break;  // never queued: they reach a replay's recorder only
        }
    }
}

void UIEvents::SceneChanged() {
    // The buttons are gone with their scene; a finger still down belongs to nothing now.
    pointerButton_.clear();
    pointerSlider_.clear();
    pointerScroll_.clear();
    keyButtons_.clear();
}

// Picks one winner among everything under the point, then the view to drag with it. Of nested
// views that both hold the winner, the inner one is kept whichever is listed first, as it alone is
// a descendant of the other.
UIEvents::Target UIEvents::targetAt(Vec2 at) const {
    // Every target under the press, each with where it lies in the drawing, asked once.
    struct Candidate {
        Script* script;
        DrawLayer layer;
    };
    // Complete before top is chosen: top points into this vector, and a later push_back could move
    // its elements.
    std::vector<Candidate> under;
    for (Button* b : buttons_.Get(world_))
        if (b->isActiveAndEnabled() && b->Contains(at)) under.push_back({b, DrawLayerOf(*b)});
    for (Slider* sl : sliders_.Get(world_))
        if (sl->isActiveAndEnabled() && sl->interactable && sl->GetComponent<UIRect>() &&
            sl->touchRect().Contains(at))
            under.push_back({sl, DrawLayerOf(*sl)});
    std::vector<ScrollView*> views;
    for (ScrollView* v : scrollViews_.Get(world_)) {
        const UIRect* r = v->isActiveAndEnabled() ? v->GetComponent<UIRect>() : nullptr;
        if (r && r->screenRect().Contains(at)) {
            views.push_back(v);
            under.push_back({v, DrawLayerOf(*v)});
        }
    }
    const Candidate* top = nullptr;
    for (const Candidate& c : under)
        if (!top || TakesPressFrom(*c.script, c.layer, *top->script, top->layer)) top = &c;
    Target t;
    if (!top) return t;
    // At most one of the two is set; with a scroll view on top both stay null and only view is
    // filled.
    t.button = ScriptAs<Button>(top->script);
    t.slider = ScriptAs<Slider>(top->script);
    // The innermost view that holds the target drags along (the target itself, say).
    for (ScrollView* v : views)
        if (DragsAlong(*v, *top->script) &&
            (!t.view || v->gameObject().isDescendantOf(t.view->gameObject())))
            t.view = v;
    return t;
}

Script* UIEvents::TakerAt(Vec2 at) const {
    const Target t = targetAt(at);
    return t.button ? static_cast<Script*>(t.button) : t.slider;
}

void UIEvents::pointerDown(int id, Vec2 at) {
    const Target t = targetAt(at);
    // Recorded before the button is looked at, so one pointer can hold a button and a view
    // together, and a swipe that begins on a greyed button still scrolls.
    if (t.view) pointerScroll_[id] = ScrollDrag{&t.view->gameObject(), at.x, 0, at.x};
    if (Button* b = t.button) {
        if (!b->interactable) return;  // a greyed button still swallows the tap
        pointerButton_[id] = &b->gameObject();
        b->Press();
        return;
    }
    if (Slider* slider = t.slider) {
        pointerSlider_[id] = &slider->gameObject();
        slider->SetValue(slider->ValueAt(at.x));
        return;
    }
    if (!t.view) tapWorld(at);
}

void UIEvents::pointerMove(int id, Vec2 at) {
    if (auto drag = pointerScroll_.find(id); drag != pointerScroll_.end()) {
        ScrollDrag& d = drag->second;
        if (GameObject* o = d.view.get())
            if (ScrollView* v = o->Get<ScrollView>(); v && v->isActiveAndEnabled())
                v->Drag(at.x - d.lastX);
        // Adds up sideways movement whatever its direction: 10 pixels right and 10 back make 20,
        // past kTapSlop, though the pointer is where it began. Vertical movement does not count.
        d.travelled += std::abs(at.x - d.lastX);
        d.lastX = at.x;
        if (d.travelled > kTapSlop) {
            if (auto held = pointerButton_.find(id); held != pointerButton_.end()) {
                ObjectRef button = held->second;
                pointerButton_.erase(held);
                release(button);  // a swipe, not a tap: no click
            }
        }
    }
    auto it = pointerSlider_.find(id);
    if (it == pointerSlider_.end()) return;
    if (GameObject* o = it->second.get())
        if (Slider* s = o->Get<Slider>(); s && s->isActiveAndEnabled())
            s->SetValue(s->ValueAt(at.x));
}

void UIEvents::pointerUp(int id, Vec2 at) {
    pointerSlider_.erase(id);
    if (auto drag = pointerScroll_.find(id); drag != pointerScroll_.end()) {
        // Copied and erased before Swiped runs. Swiped gets the signed distance from the press,
        // not the sum in travelled: down at 300 and up at 180 gives -120.
        const ScrollDrag d = drag->second;
        pointerScroll_.erase(drag);
        if (GameObject* o = d.view.get())
            if (ScrollView* v = o->Get<ScrollView>(); v && v->isActiveAndEnabled()) v->Swiped(at.x - d.startX);
    }
    auto it = pointerButton_.find(id);
    if (it == pointerButton_.end()) return;
    ObjectRef ref = it->second;
    pointerButton_.erase(it);
    GameObject* o = ref.get();
    Button* b = o ? o->Get<Button>() : nullptr;
    if (!b) return;
    // Asked before Release, after which b may be dangling; ref.get() below must succeed before b
    // is used again.
    bool over = b->Contains(at);
    b->Release();
    // The release may have destroyed or switched the button off.
    if (over && ref.get() && b->isActiveAndEnabled()) b->Click();
}

void UIEvents::keyChanged(bool down, const InputEvent& e) {
    int slot = slotOf(e);
    if (down) {
        // Collected first and pressed afterwards, so that a Press which adds or removes scripts
        // does not disturb the list being walked.
        std::vector<ObjectRef> held;
        for (Button* b : buttons_.Get(world_))
            if (b->isActiveAndEnabled() && b->interactable && named(*b, e)) held.push_back(&b->gameObject());
        for (const ObjectRef& r : held)
            if (GameObject* g = r.get())
                if (Button* b = g->Get<Button>()) b->Press();
        auto& slotButtons = keyButtons_[slot];
        slotButtons.insert(slotButtons.end(), held.begin(), held.end());
        return;
    }
    auto it = keyButtons_.find(slot);
    if (it == keyButtons_.end()) return;
    // Moved out and erased before any handler runs, since a click that leads to SceneChanged would
    // clear the map under this loop.
    std::vector<ObjectRef> held = std::move(it->second);
    keyButtons_.erase(it);
    for (const ObjectRef& r : held) {
        release(r);
        // Looked up again, because the release may have removed the button. Keys have no position,
        // so unlike pointerUp nothing asks whether the press is still over it.
        if (GameObject* g = r.get())
            if (Button* b = g->Get<Button>(); b && b->isActiveAndEnabled()) b->Click();
    }
}

void UIEvents::tapWorld(Vec2 at) {
    PhysicsWorld* physics = PhysicsWorld::Current();
    Camera* cam = Camera::main();
    if (!physics || !cam) return;
    std::vector<ObjectRef> hit;
    // Logical pixels turned into metres: at 64 pixels per metre the reach is 32 / 64 = 0.5 m.
    const float reach = kWorldTapReach / cam->pixelsPerMetre();
    for (GameObject* o : physics->OverlapPoint(cam->ScreenToWorld(at), reach)) hit.push_back(o);
    for (const ObjectRef& r : hit) {
        GameObject* o = r.get();
        if (!o || !o->activeInHierarchy()) continue;
        // Copied, as a handler may change the object's own script list. The scripts die with their
        // object, so r.get() is tested before s is touched.
        std::vector<Script*> scripts;
        for (auto& s : o->scripts()) scripts.push_back(s.get());
        for (Script* s : scripts)
            if (r.get() && s->isActiveAndEnabled()) s->OnMouseDown();
    }
}

// Holds dropped here are released without a click. One whose up event is in this batch is kept, so
// that pointerUp or keyChanged can still click it.
void UIEvents::dropStale(const std::vector<InputEvent>& events) {
    // Held now, or let go in an event still to come: not stale.
    auto live = [&](InputEvent::Type up, auto match, bool heldNow) {
        if (heldNow) return true;
        for (const InputEvent& e : events)
            if (e.type == up && match(e)) return true;
        return false;
    };
    for (auto it = pointerButton_.begin(); it != pointerButton_.end();) {
        int id = it->first;
        if (live(
                InputEvent::Type::PointerUp, [id](const InputEvent& e) { return e.pointer == id; },
                Input::PointerHeld(id))) {
            ++it;
            continue;
        }
        release(it->second);
        pointerSlider_.erase(id);
        it = pointerButton_.erase(it);
    }
    for (auto it = keyButtons_.begin(); it != keyButtons_.end();) {
        int slot = it->first;
        bool pad = slot >= kPadOffset;
        bool down = pad ? Input::GetPadButton(static_cast<PadButton>(slot - kPadOffset))
                        : Input::GetKey(static_cast<Key>(slot));
        // slotOf treats whatever is not a key event as a pad event; live checks the type first, so
        // only matching events get here.
        auto same = [slot](const InputEvent& e) { return slotOf(e) == slot; };
        if (live(pad ? InputEvent::Type::PadUp : InputEvent::Type::KeyUp, same, down)) {
            ++it;
            continue;
        }
        for (const ObjectRef& r : it->second) release(r);
        it = keyButtons_.erase(it);
    }
}

}  // namespace ef
