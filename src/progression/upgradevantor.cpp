#include "progression/upgradevantor.hpp"

#include "core/uisteps.hpp"
#include "platform/log.hpp"
#include "platform/scene.hpp"
#include "platform/ui/textlabel.hpp"
#include "progression/shopnotice.hpp"
#include "progression/wallets.hpp"

namespace {

/// The fixed steps of one upgrade.
constexpr int kHpStep = 30, kArmorStep = 25, kAdStep = 25;

/// A statistic label of the screen by its object's name, with a warning when missing.
ef::TextLabel* StatLabel(const char* name) {
    ef::GameObject* o = ef::Find(name);
    ef::TextLabel* label = o ? o->Get<ef::TextLabel>() : nullptr;
    if (!label) ef::Log::Warning(std::string("upgradevantor: no label ") + name);
    return label;
}

/// Reads a statistic label into `got` and `value`, then writes value + bonus + step into it.
void Raise(const char* name, std::string& got, int& value, int bonus, int step) {
    ef::TextLabel* label = StatLabel(name);
    if (!label) return;
    got = label->text();
    value = ParseIntOr0(got) + bonus;
    label->SetText(std::to_string(value + step));
}

/// Sets the preview's "old" child to the statistic label's text and its "new" child to the
/// parsed value + step.
void Preview(const char* name, int& value, int step, const ef::ObjectRef& panel,
             const char* oldChild, const char* newChild) {
    ef::TextLabel* label = StatLabel(name);
    if (!label) return;
    value = ParseIntOr0(label->text());
    auto set = [&](const char* child, const std::string& text) {
        ef::GameObject* c = panel ? panel->FindChild(child) : nullptr;
        ef::TextLabel* l = c ? c->Get<ef::TextLabel>() : nullptr;
        if (l)
            l->SetText(text);
        else
            ef::Log::Warning(std::string("upgradevantor: no preview label ") + child);
    };
    set(oldChild, label->text());
    set(newChild, std::to_string(value + step));
}

}  // namespace

void upgradevantor::upgradecharacter() {
    if (gold() < CharactercoinPrice || gems() < CharactergemsPrice) {
        SayNotEnough(notice, gold() >= CharactercoinPrice);  // gold first when both are short
        return;
    }
    Raise("HPStats", getHPstats, HPint, bonushp, kHpStep);
    Raise("ArmorStats", getArmorstats, Armorint, bonusarmor, kArmorStep);
    Raise("ADStats", getADstats, ADint, bonusad, kAdStep);
}

void upgradevantor::value() {
    Preview("HPStats", HPint, kHpStep, hpstats, "oldHPnumber", "newHPnumber");
    Preview("ADStats", ADint, kAdStep, atkstats, "oldATKnumber", "newATKnumber");
    Preview("ArmorStats", Armorint, kArmorStep, defstats, "oldDEFnumber", "newDEFnumber");
}

void upgradevantor::Describe(ef::Describer& d) {
    d.field("CharactercoinPrice", CharactercoinPrice);
    d.field("CharactergemsPrice", CharactergemsPrice);
    d.field("bonushp", bonushp);
    d.field("bonusad", bonusad);
    d.field("bonusarmor", bonusarmor);
    d.field("hpstats", hpstats);
    d.field("atkstats", atkstats);
    d.field("defstats", defstats);
    d.field("notice", notice);
    d.action("upgradecharacter", [this] { upgradecharacter(); });
    d.action("value", [this] { value(); });
}
