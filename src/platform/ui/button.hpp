#pragma once
/// A button on the screen (its object needs a UIRect). A tap that starts and ends on it clicks
/// it; press and release come as the pointer goes down on it and up anywhere, for the held
/// direction buttons. A key or gamepad button can stand for the tap. Scene data binds the
/// events to script actions:
///
///     { "type": "Button", "key": "Space", "padButton": "A",
///       "onClick": [ { "target": "Hero", "script": "PlayerWalk", "action": "jump" } ] }
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/actionbinding.hpp"
#include "platform/render/drawlist.hpp"
#include "platform/script.hpp"
#include "platform/ui/uirect.hpp"

namespace ef {

class Button : public Script {
public:
    bool interactable = true;
    std::vector<ActionBinding> onClick, onPress, onRelease;
    float touchPadding = 24;  ///< logical pixels the touch area reaches past the picture
    std::string key;          ///< a key that presses it ("Left", "Space", ...), or ""
    std::string padButton;    ///< a gamepad button that presses it ("A", "DpadLeft", ...), or ""
    /// How an Image on the same object looks while the button is held: its colour times
    /// pressedColor, and pressedPicture in place of its own when one is given.
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    std::string pressedPicture;
    /// A button over the play field: its pictures and texts (its children's too) are drawn at
    /// this share of their alpha while a character's drawn box overlaps its rectangle, so what
    /// fights behind it stays in sight. 1: never.
    float fadeOverFigures = 1;
    /// A menu button: a click also plays the interface's click (SetClickSound). The touch
    /// controls of a level leave it off: a click a strike would be noise.
    bool clicks = false;

    /// Runs on every click after the bound actions. Listeners live as long as the button.
    void AddListener(std::function<void()> fn) { listeners_.push_back(std::move(fn)); }
    void RemoveAllListeners() { listeners_.clear(); }

    /// What a tap does, when it is interactable and active: bound actions, then listeners.
    void Click();
    /// Held state, by however many pointers and keys hold it: press on the first, release on
    /// the last.
    void Press();
    void Release();
    bool held() const { return holds_ > 0; }

    /// The area a pointer lands on it in (logical pixels): its rectangle widened by the touch
    /// padding; empty without a UIRect.
    ScreenRect touchRect() const;
    /// Whether a pointer at screen (logical pixels) lands on it, touch padding included.
    bool Contains(Vec2 screen) const;

    /// The screen centre (logical pixels) of the active, interactable button found by that
    /// name or path in the scene, or nullopt: where a player, the autoplay or a test taps it.
    static std::optional<Vec2> CenterOf(std::string_view name);

    /// Marks a screen item drawn by o to fade as the nearest button on o or above it asks
    /// (fadeOverFigures); the renderer does the fading (DrawList::FadeOverFigures).
    static void MarkFade(const GameObject& o, DrawItem& item);
    /// What a click of a button that clicks plays: the game hands in its sound (the engine
    /// knows no clip by name); none by default.
    static void SetClickSound(std::function<void()> play) { clickSound_ = std::move(play); }

    void Awake() override;
    void OnDisable() override;
    void Describe(Describer& d) override;

private:
    static inline std::function<void()> clickSound_;
    int holds_ = 0;
    std::vector<std::function<void()>> listeners_;
};

}  // namespace ef
