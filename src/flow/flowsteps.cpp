#include "flow/flowsteps.hpp"

#include <charconv>

#include "core/prefkeys.hpp"
#include "flow/loadingbar.hpp"
#include "platform/gameobject.hpp"
#include "platform/log.hpp"
#include "platform/numbertext.hpp"
#include "platform/scenemanager.hpp"
#include "platform/storage/prefstore.hpp"
#include "platform/time.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/textlabel.hpp"

void SetActiveIf(const ef::ObjectRef& obj, bool on) {
    if (obj) obj->SetActive(on);
}

void SetFillIf(const ef::Ref<ef::Image>& bar, float fill) {
    if (bar) bar->fillAmount = fill;
}

void SetTextIf(const ef::Ref<ef::TextLabel>& label, const std::string& text) {
    if (label) label->setText(text);
}

int ParseIntOr0(const std::string& text) {
    int v = 0;
    const char* end = text.data() + text.size();
    auto [p, ec] = std::from_chars(text.data(), end, v);
    return ec == std::errc() && p == end ? v : 0;
}

std::string FloatText(float v) { return ef::ShortestText(v); }

bool DrainCooldown(const ef::Ref<ef::Image>& overlay, float seconds) {
    if (!overlay) return true;
    if (seconds > 0) overlay->fillAmount -= 1 / seconds * ef::Time::deltaTime();
    if (seconds > 0 && overlay->fillAmount > 0) return false;
    overlay->fillAmount = 0;
    return true;
}

void LogRewardedClosed(bool completed, const std::string& advertiser) {
    ef::Log::Info("Closed rewarded from: " + advertiser + " -> Completed " + (completed ? "True" : "False"));
}

void GoToNextLevel(int coins, bool finish, const std::string& scenename, int nextSceneLoad) {
    ef::Prefs::SetInt(prefkeys::CCoinValue, coins);
    if (finish) {
        ef::Log::Info("salina");
        return;
    }
    loadingbar::targetSceneBuildIndex = nextSceneLoad;
    ef::SceneManager::Get().LoadScene(flowscenes::Loading);
    if (scenename.empty()) ef::Log::Warning("next: no scenename key set on this level");
    else ef::Prefs::SetInt(scenename, 1);
    if (ef::Prefs::GetInt(prefkeys::levelAt, 0) < nextSceneLoad) ef::Prefs::SetInt(prefkeys::levelAt, nextSceneLoad);
}
