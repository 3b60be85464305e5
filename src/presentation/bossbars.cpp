/*
 * Update picks the living bosses, passes them to follow, which compares each one's remaining
 * stages with the count kept in seen_ and starts a timed cue when it has dropped, and then writes
 * names and fills into the slots. Draw lays the cue over the bars from what Update left in shown_
 * and seen_. The same index stands for the same boss and slot in the boss list, shown_ and bars,
 * so their order must stay matched.
 */
#include "presentation/bossbars.hpp"

#include <algorithm>
#include <cmath>

#include "audio/soundmanager.hpp"
#include "enemies/enemy.hpp"
#include "platform/render/drawlist.hpp"
#include "platform/scene.hpp"
#include "platform/time.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/spriterenderer.hpp"
#include "platform/ui/text.hpp"

std::vector<const Enemy*> bossbars::LivingBosses() const {
    std::vector<const Enemy*> found;
    // The callback adds a boss before it tests the count, so without this return an empty bars
    // would still yield one boss.
    if (bars.empty()) return found;
    Enemy::ForEachLivingBoss([&](const Enemy& e) {
        found.push_back(&e);
        // True while a slot is still free: with two slots the first boss gives 1 < 2, the second 2
        // < 2, which is false.
        return found.size() < bars.size();
    });
    return found;
}

std::string bossbars::ShownName(const Enemy& boss) {
    return boss.bossName.empty() ? boss.gameObject().name() : boss.bossName;
}

int bossbars::StagesLeft(const Enemy& boss) {
    // Each flag still set counts as one stage, so a boss with both morwath flags set has 2, and 1
    // once either is cleared.
    return int(boss.boss1) + int(boss.rellik) + int(boss.morwathfirstfakedeath) +
           int(boss.morwathsecondefakedeath);
}

// Matches by object address; an entry whose object has gone holds null and matches no boss. The
// pointer leads into seen_, so it must not be kept past the next follow.
const bossbars::Seen* bossbars::seen(const Enemy& boss) const {
    for (const Seen& s : seen_)
        if (s.boss.get() == &boss.gameObject()) return &s;
    return nullptr;
}

int bossbars::CuedPhase(const Enemy& boss) const {
    const Seen* s = seen(boss);
    // First seen with 2 stages and now left with 1, a boss gives 2 - 1 + 1 = phase 2; with 0 left,
    // phase 3.
    return s && s->cueLeft > 0 ? s->stagesAtFirst - s->stagesLeft + 1 : 0;
}

void bossbars::follow(const std::vector<const Enemy*>& bosses) {
    // Entries go with the object, not with the boss's place in the list: one missing from it for a
    // while keeps its count, so a stage spent meanwhile is noticed when it is listed again.
    std::erase_if(seen_, [](const Seen& s) { return !s.boss; });
    const float dt = ef::Time::deltaTime();
    // Timers run down before new cues start, so a fresh cue keeps its full time in its first
    // frame.
    for (Seen& s : seen_) s.cueLeft = std::max(0.0f, s.cueLeft - dt);
    for (const Enemy* boss : bosses) {
        const int stages = StagesLeft(*boss);
        auto it = std::find_if(seen_.begin(), seen_.end(),
                               [&](const Seen& s) { return s.boss.get() == &boss->gameObject(); });
        if (it == seen_.end()) {
            // The first sight only sets the starting count, without a cue. The push may move the
            // vector's storage, so the iterator is not used after it.
            seen_.push_back({boss->gameObject().ref(), stages, stages, 0});
            continue;
        }
        // Only a drop counts: a rise leaves the lower number in place. Two stages lost between
        // frames give a single cue.
        if (stages >= it->stagesLeft) continue;
        it->stagesLeft = stages;
        it->cueLeft = kCueSeconds;
        soundmanager::PlaySound("boss1spawn");
        if (auto* figure = it->boss->Get<ef::SpriteRenderer>()) figure->Flash(kCueSeconds / 2);
    }
}

void bossbars::Update() {
    const std::vector<const Enemy*> bosses = LivingBosses();
    follow(bosses);
    shown_.clear();
    for (const Enemy* boss : bosses) shown_.push_back(boss->gameObject().ref());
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
                // A maxHealth of 0 or less gives an empty bar instead of a division by zero, and
                // health below 0 is held at empty.
                image->fillAmount = std::clamp(share, 0.0f, 1.0f);
            }
        }
    }
}

void bossbars::Draw(ef::DrawList& out) const {
    for (std::size_t i = 0; i < shown_.size() && i < bars.size(); ++i) {
        // Followed by reference: a boss may have gone since this frame's step.
        const ef::GameObject* shownBoss = shown_[i].get();
        const Enemy* boss = shownBoss ? shownBoss->Get<Enemy>() : nullptr;
        const int phase = boss ? CuedPhase(*boss) : 0;
        const ef::GameObject* bar = bars[i].get();
        if (!phase || !bar || !bar->activeInHierarchy()) continue;
        // A phase other than 0 means CuedPhase has just found this boss's entry, so the lookup
        // cannot give null here.
        const Seen& s = *seen(*boss);
        // Bright at once, fading out, with three pulses on the way.
        const float t = 1 - s.cueLeft / kCueSeconds;
        // The cosine makes three full turns as t goes from 0 to 1: glow is 1 at the start, about
        // 0.1 at t = 0.5 (0.5 * 0.2) and 0 at the end.
        const float glow = (1 - t) * (0.6f + 0.4f * std::cos(t * 6 * 3.14159265f));
        const ef::GameObject* fill = bar->FindChild("Fill");
        if (const auto* image = fill ? fill->Get<ef::Image>() : nullptr) {
            // The fill is drawn into a list of its own, so the flash and raised order go on copies
            // and the image itself stays unchanged.
            ef::DrawList drawn;
            image->Draw(drawn);
            for (ef::DrawItem item : drawn.items()) {
                item.flash = std::clamp(glow, 0.0f, 1.0f);
                item.order += 1;  // over the bar's own fill
                out.Add(std::move(item));
            }
        }
        // Across the bar itself, so it never reaches the slot below.
        const ef::GameObject* across = bar->FindChild("Frame");
        if (!across) across = fill;
        if (!across) continue;
        ef::DrawItem text = ef::PlaceUiItem(*across, {});
        text.kind = ef::DrawItem::Kind::Text;
        text.text = "PHASE " + std::to_string(phase);
        text.fontSize = 20;
        text.font = "title";
        // The text stays fully opaque while glow is at least 0.6 and never drops below 0.4, so it
        // remains readable between pulses.
        text.color = {1.0f, 0.86f, 0.45f, std::clamp(0.4f + glow, 0.0f, 1.0f)};
        text.outline = 2;
        text.outlineColor = {0.07f, 0.05f, 0.1f, 1};
        text.order = 20;
        out.Add(std::move(text));
    }
}

void bossbars::Describe(ef::Describer& d) { d.field("bars", bars); }

// Update and Draw pass over missing slots or children silently, so they are reported here, every
// slot in one go. "Frame" is not required, as Draw falls back to "Fill".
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
