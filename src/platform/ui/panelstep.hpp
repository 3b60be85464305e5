#pragma once
/// A step towards a panel state, taken as a player or the game takes it: "press:PATH" presses
/// the button at PATH (a path of names from the scene's roots) through the input queue, where a
/// finger going down reaches it; "show:PATH" switches that object and its parents on, as the
/// game opens its own panels (the end of a level). The layout check and the screenshots'
/// --open take the same steps.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math.hpp"
#include "platform/ui/uirect.hpp"

namespace ef {

class GameObject;
class UIEvents;
class World;

struct PanelStep {
    enum Kind { Press, Show } kind = Press;
    std::string path;

    /// "press:PATH" or "show:PATH"; nullopt for anything else.
    static std::optional<PanelStep> Parse(std::string_view text);
    /// "press PATH", as the layout check names a state.
    std::string Name() const;
};

/// Points spread over r cut to the canvas, a 7x7 grid from the centre outwards: where a press
/// on a control is looked for. Empty when r lies off the canvas.
std::vector<Vec2> GridOver(const ScreenRect& r);
/// An object by path from the world's roots, active or not; nullptr when there is none.
GameObject* ObjectAtPath(const World& world, std::string_view path);
/// Where a pointer going down presses the button at path: the first of a grid of points over
/// its rectangle that UIEvents gives to it; nullopt when none (covered, off the canvas, gone).
std::optional<Vec2> PressPoint(const World& world, const UIEvents& ui, std::string_view path);
/// Switches the object at path and every parent of it on; false when there is none.
bool ShowPath(const World& world, std::string_view path);

}  // namespace ef
