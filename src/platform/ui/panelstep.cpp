/*
 * Turns a written step into a panel change or a place to press. Parse splits the text into a kind
 * and a path; ObjectAtPath resolves the path for both PressPoint, which only finds a spot and
 * presses nothing itself, and ShowPath, which changes the scene at once.
 */
#include "platform/ui/panelstep.hpp"

#include <algorithm>

#include "platform/gameobject.hpp"
#include "platform/render/camera.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/uievents.hpp"
#include "platform/ui/uirect.hpp"
#include "platform/world.hpp"

namespace ef {

std::optional<PanelStep> PanelStep::Parse(std::string_view text) {
    // The size test refuses a bare "press:", so a parsed step never has an empty path.
    for (auto [prefix, kind] : {std::pair{std::string_view("press:"), Press}, std::pair{std::string_view("show:"), Show}})
        if (text.substr(0, prefix.size()) == prefix && text.size() > prefix.size())
            return PanelStep{kind, std::string(text.substr(prefix.size()))};
    return std::nullopt;
}

std::string PanelStep::Name() const { return (kind == Press ? "press " : "show ") + path; }

std::vector<Vec2> GridOver(const ScreenRect& r) {
    // From the centre outwards: 3, 4, 2, 5, 1, 6, 0.
    constexpr int kSteps = 7;
    // Odd k steps right and even k left: k = 3 gives 3 + 2 = 5, k = 4 gives 3 - 2 = 1.
    auto outwards = [](int k) { return kSteps / 2 + (k + 1) / 2 * (k % 2 ? 1 : -1); };
    const float left = std::max(r.x, 0.0f), top = std::max(r.y, 0.0f);
    const float right = std::min(r.x + r.w, Camera::kScreenWidth), bottom = std::min(r.y + r.h, Camera::kScreenHeight);
    std::vector<Vec2> out;
    if (right <= left || bottom <= top) return out;
    // Points are cell centres, so none lies on the edge. For x = 100, w = 140 the columns run 170,
    // 190, 150 and so on, with the seven heights of a column tried before the next.
    for (int i = 0; i < kSteps; ++i)
        for (int j = 0; j < kSteps; ++j)
            out.push_back({left + (right - left) * (outwards(i) + 0.5f) / kSteps,
                           top + (bottom - top) * (outwards(j) + 0.5f) / kSteps});
    return out;
}

GameObject* ObjectAtPath(const World& world, std::string_view path) {
    // Without a slash, substr(0, npos) is the whole path and the root itself is the answer. The
    // first root of that name decides, even when a later namesake has the child.
    const auto slash = path.find('/');
    for (GameObject* o : world.roots())
        if (o->name() == path.substr(0, slash))
            return slash == std::string_view::npos ? o : o->FindChild(path.substr(slash + 1));
    return nullptr;
}

std::optional<Vec2> PressPoint(const World& world, const UIEvents& ui, std::string_view path) {
    const GameObject* o = ObjectAtPath(world, path);
    const Button* b = o ? o->Get<Button>() : nullptr;
    const UIRect* rect = o ? o->Get<UIRect>() : nullptr;
    if (!b || !rect || !o->activeInHierarchy()) return std::nullopt;
    // Asking the hit test at each point lets a partly covered button still yield a point on its
    // free part.
    for (const Vec2& at : GridOver(rect->screenRect()))
        if (ui.TakerAt(at) == b) return at;
    return std::nullopt;
}

bool ShowPath(const World& world, std::string_view path) {
    GameObject* o = ObjectAtPath(world, path);
    if (!o) return false;
    // An object shows only when its ancestors are on too, hence the climb to the root; siblings on
    // the way are left as they are.
    for (GameObject* p = o; p; p = p->parent()) p->SetActive(true);
    return true;
}

}  // namespace ef
