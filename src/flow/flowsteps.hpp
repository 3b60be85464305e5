#pragma once
/// Steps the scene-flow scripts share: the scene names they load, the rewarded-advert log line
/// and the move to the next level. Helpers of every folder are in core/uisteps.hpp.
#include <string>

namespace flowscenes {
/// The loading scene; it loads the build index in loadingbar::targetSceneBuildIndex.
inline constexpr const char* Loading = "Loading";
inline constexpr const char* mainmenu = "mainmenu";
/// Build index of the first level; level buttons and map entries count from it.
inline constexpr int firstLevel = 3;
/// Build index the door trigger takes for the last level.
inline constexpr int lastLevel = 7;
/// The endless bonus level, after the levels; the map's bonus entry starts it.
inline constexpr int bonusLevel = 10;
}  // namespace flowscenes

/// The first line of every rewarded-advert handler:
/// "Closed rewarded from: <advertiser> -> Completed True|False".
void LogRewardedClosed(bool completed, const std::string& advertiser);

/// Coins of a watched rewarded advert on the menus (free coins, the map reward): 5 to 49.
int RewardedAdvertCoins();

/// Raises "levelAt" to buildIndex when that is greater; never lowers it.
void RaiseLevelAt(int buildIndex);

/// The level end's `next`: writes coins under "CCoinValue"; on the last level (finish) logs
/// "salina" and stops; otherwise goes through the loading scene to nextSceneLoad, writes 1 under
/// the scenename key and raises "levelAt" to nextSceneLoad when that is greater.
void GoToNextLevel(int coins, bool finish, const std::string& scenename, int nextSceneLoad);
