#pragma once
/// Small steps the scene-flow scripts share: the scene names they load, switching optional
/// objects, the rewarded-advert log line and the move to the next level.
#include <string>

#include "platform/objectref.hpp"

namespace ef {
class Image;
class TextLabel;
}  // namespace ef

namespace flowscenes {
/// The loading scene; it loads the build index in loadingbar::targetSceneBuildIndex.
inline constexpr const char* Loading = "Loading";
inline constexpr const char* mainmenu = "mainmenu";
/// Build index of the first level; level buttons and map entries count from it.
inline constexpr int firstLevel = 3;
/// Build index the door trigger takes for the last level.
inline constexpr int lastLevel = 7;
}  // namespace flowscenes

/// Activates or deactivates obj; nothing when it is none.
void SetActiveIf(const ef::ObjectRef& obj, bool on);
/// Sets the fill amount of bar; nothing when it is none.
void SetFillIf(const ef::Ref<ef::Image>& bar, float fill);
/// Sets a label's text; nothing when it is none.
void SetTextIf(const ef::Ref<ef::TextLabel>& label, const std::string& text);
/// Whole number of a label's text; 0 when the text is not one.
int ParseIntOr0(const std::string& text);
/// Shortest decimal text that reads back as the same float ("0.45", "0", "1").
std::string FloatText(float v);

/// One frame of a button's cooldown overlay, its fill running from 1 down to 0 over `seconds` of
/// game time. True once the cooldown is over: the fill reached 0 (and is set to 0), there is no
/// overlay to count on, or the length is 0 or less (1 / 0 would leave the button locked).
bool DrainCooldown(const ef::Ref<ef::Image>& overlay, float seconds);

/// The first line of every rewarded-advert handler:
/// "Closed rewarded from: <advertiser> -> Completed True|False".
void LogRewardedClosed(bool completed, const std::string& advertiser);

/// The level end's `next`: writes coins under "CCoinValue"; on the last level (finish) logs
/// "salina" and stops; otherwise goes through the loading scene to nextSceneLoad, writes 1 under
/// the scenename key and raises "levelAt" to nextSceneLoad when that is greater.
void GoToNextLevel(int coins, bool finish, const std::string& scenename, int nextSceneLoad);
