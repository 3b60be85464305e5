#pragma once
/// On the level HUD: lays the touch buttons out as the comfort settings ask. Every button in
/// `buttons` is scaled about its own anchor (its offset from the anchor, its size, its touch
/// padding and everything drawn on it grow together, so buttons of one corner that kept apart
/// stay apart) and the areas fade to the chosen opacity. With the left-hand layout each area in
/// `mirrored` is turned over left to right within its parent, every rectangle in it reflected,
/// so the move buttons come to the right and the attack, dash and special buttons to the left;
/// the objects of each pair in `swapped` (taken two by two) then trade places, so that a pair
/// that points (left and right) still reads in order. An area grows only as far as its buttons
/// stay on the screen and clear of one another and of what `clearOf` names: a bigger size gives
/// each area the most the layout has room for. The areas in `faded` only fade. It works from the
/// rectangles the data gives, taken when it first applies, whatever they are; a change made on the
/// settings panel applies in the same frame. The view's shake follows the settings too.
#include <functional>
#include <vector>

#include "core/comfortsettings.hpp"
#include "platform/math.hpp"
#include "platform/objectref.hpp"
#include "platform/script.hpp"

namespace ef {
class Button;
class TextLabel;
class UIRect;
class World;
}  // namespace ef

class comfortlayout : public ef::Script {
  public:
    // --- scene data ---
    std::vector<ef::ObjectRef> buttons;   ///< areas whose touch buttons are sized and faded
    std::vector<ef::ObjectRef> mirrored;  ///< areas turned over for the left hand
    std::vector<ef::ObjectRef> swapped;   ///< pairs that trade places once turned over
    /// What the grown buttons keep clear of: the buttons in these areas, or an object itself as
    /// drawn when it holds none (a gauge)
    std::vector<ef::ObjectRef> clearOf;
    /// Areas that fade with the buttons but keep their size and place (a bar that lays out
    /// its own buttons)
    std::vector<ef::ObjectRef> faded;

    /// Lays the buttons out for these settings, from the data's own layout (so applying one
    /// combination after another never adds up), and stills or frees the main camera's shake.
    void Apply(const ComfortSettings& settings);
    /// The scale each area of `buttons` was given last: the size asked for, or less where the
    /// layout had no room for it.
    const std::vector<float>& appliedScales() const { return appliedScales_; }

    /// The first time in the first frame, once every script has started (the potion bar has
    /// made its buttons), and again whenever the settings change.
    void Update() override;
    void Describe(ef::Describer& d) override;
    void CheckData(std::vector<std::string>& problems) const override;

  private:
    struct RectBase {
        ef::Ref<ef::UIRect> rect;
        ef::Vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    };
    struct ButtonBase {
        ef::Ref<ef::Button> button;
        float touchPadding;
    };
    struct TextBase {
        ef::Ref<ef::TextLabel> text;
        float fontSize;
    };
    /// The data's layout of every rectangle, button and text the settings move.
    void capture();
    void captureObject(ef::GameObject& o);
    void restore();
    /// A button of the areas off the screen (b none) or reaching into another's touch area or
    /// into what it keeps clear of, with the areas they are in (-1: none of `buttons`).
    struct Clash {
        const void* a;
        const void* b;
        int areaA, areaB;
        bool operator<(const Clash& o) const {
            const std::less<const void*> less;
            return a != o.a ? less(a, o.a) : less(b, o.b);
        }
    };
    /// The data's layout turned over (or not) and each area's buttons scaled by its scale.
    void lay(bool leftHanded, const std::vector<float>& scales);
    /// Every clash of the layout as it stands, sorted.
    std::vector<Clash> clashes() const;

    std::vector<RectBase> rects_;
    std::vector<ButtonBase> buttons_;
    std::vector<TextBase> texts_;
    bool captured_ = false;
    int appliedChanges_ = -1;           ///< ComfortStore::changes() when last applied
    std::vector<float> appliedScales_;  ///< what each area grew by, at most the size asked for
};

/// Applies one combination of the comfort settings to every HUD of a loaded world (its
/// comfortlayout scripts, started or not) and to its main camera: what a check of the layout
/// calls for each combination in turn.
void ApplyComfort(ef::World& world, const ComfortSettings& settings);
