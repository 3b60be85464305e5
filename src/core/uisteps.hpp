#pragma once
/// Small steps that scripts of every folder share: switching optional objects, filling bars,
/// setting and reading labels (labels are working values: an unparsable text counts as 0),
/// float texts and button cooldown overlays.
#include <string>

#include "platform/objectref.hpp"

namespace ef {
class Image;
class TextLabel;
}  // namespace ef

/// Activates or deactivates obj; nothing when it is none.
void SetActiveIf(const ef::ObjectRef& obj, bool on);
/// Sets the fill amount of bar; nothing when it is none.
void SetFillIf(const ef::Ref<ef::Image>& bar, float fill);
/// Sets a label's text; nothing when it is none.
void SetTextIf(const ef::Ref<ef::TextLabel>& label, const std::string& text);
/// Whole number of a label's text; 0 when the text is not one.
int ParseIntOr0(const std::string& text);
/// Writes value into the label in decimal and reads the label back, as the counters do: the
/// label is the working value. Without a label, value itself.
int ShowAndReadBack(ef::TextLabel* label, int value);
/// Shortest decimal text that reads back as the same float ("0.45", "0", "1", "1e+10"): fixed or
/// scientific, whichever is shorter, fixed on a tie.
std::string FloatText(float v);

/// One frame of a button's cooldown overlay, its fill running from 1 down to 0 over `seconds` of
/// game time. True once the cooldown is over: the fill reached 0 (and is set to 0), there is no
/// overlay to count on, or the length is 0 or less (1 / 0 would leave the button locked).
bool DrainCooldown(const ef::Ref<ef::Image>& overlay, float seconds);
