#include "presentation/bossbars.hpp"

#include <algorithm>

#include "enemies/enemy.hpp"
#include "platform/scene.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"

std::vector<const Enemy*> bossbars::LivingBosses() const {
    std::vector<const Enemy*> found;
    // Every enemy carries the tag; the boss flag is what sets the bosses apart.
    for (ef::GameObject* o : ef::FindAllWithTag("Monster")) {
        if (found.size() >= bars.size()) break;
        const Enemy* e = o->Get<Enemy>();
        if (e && e->isLivingBoss()) found.push_back(e);
    }
    return found;
}

std::string bossbars::ShownName(const Enemy& boss) {
    return boss.bossName.empty() ? boss.gameObject().name() : boss.bossName;
}

void bossbars::Update() {
    const std::vector<const Enemy*> bosses = LivingBosses();
    for (std::size_t i = 0; i < bars.size(); ++i) {
        ef::GameObject* bar = bars[i].get();
        if (!bar) continue;
        const bool shown = i < bosses.size();
        if (bar->activeSelf() != shown) bar->SetActive(shown);
        if (!shown) continue;
        const Enemy& boss = *bosses[i];
        if (auto* name = bar->FindChild("Name")) {
            if (auto* text = name->Get<ef::Text>()) text->SetText(ShownName(boss));
        }
        if (auto* fill = bar->FindChild("Fill")) {
            if (auto* image = fill->Get<ef::Image>()) {
                // A revival's bonus health may lift it past the start: the bar stays full then.
                const float share = boss.maxHealth > 0
                                        ? boss.currentHealth / static_cast<float>(boss.maxHealth)
                                        : 0;
                image->fillAmount = std::clamp(share, 0.0f, 1.0f);
            }
        }
    }
}

void bossbars::Describe(ef::Describer& d) { d.field("bars", bars); }

void bossbars::CheckData(std::vector<std::string>& problems) const {
    if (bars.empty()) problems.emplace_back("bars: needs at least one bar slot");
    for (std::size_t i = 0; i < bars.size(); ++i) {
        const ef::GameObject* bar = bars[i].get();
        const std::string at = "bars[" + std::to_string(i) + "]: ";
        if (!bar) {
            problems.push_back(at + "needs a bar slot");
            continue;
        }
        const ef::GameObject* name = bar->FindChild("Name");
        const ef::GameObject* fill = bar->FindChild("Fill");
        if (!name || !name->Get<ef::Text>())
            problems.push_back(at + "needs a \"Name\" child with a Text");
        if (!fill || !fill->Get<ef::Image>())
            problems.push_back(at + "needs a \"Fill\" child with an Image");
    }
}
