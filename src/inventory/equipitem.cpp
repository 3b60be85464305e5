/*
 * Shows the statistics panel of the chosen hero once at scene start, then watches the static head
 * and sword flags each frame. Equipping an entry raises a flag and records the entry; Update
 * answers by handing both to putBack, which brings the replaced entry back into view and takes its
 * bonus off the total.
 */
#include "inventory/equipitem.hpp"

#include "core/uisteps.hpp"
#include "inventory/iteminfo.hpp"
#include "inventory/theinventorymanager.hpp"
#include "platform/scene.hpp"
#include "platform/ui/textlabel.hpp"

void equipitem::Start() {
    const bool flags[] = {kaeln, qorviku, grothan, lissen, miravel, corvan, duvarn, sundral};
    // Paired with the flags by position, not by name: the fifth flag, miravel, goes with
    // insecttorvelstats, and the last, sundral, with firetorvelstats. The first raised flag wins,
    // and with none raised the panels stay as the scene has them.
    const ef::ObjectRef panels[] = {kaelnstats,       qorvikstats,       grothsstats,
                                    lissenstats,      insecttorvelstats, watertorvelstats,
                                    soundtorvelstats, firetorvelstats};
    for (int hero = 0; hero < 8; ++hero) {
        if (!flags[hero]) continue;
        for (int p = 0; p < 8; ++p) SetActiveIf(panels[p], p == hero);
        return;
    }
}

// Handles one slot a frame: with both flags up, the head goes first and the sword waits for the
// next Update.
void equipitem::Update() {
    if (equiphead) {
        putBack(oldheadequiped, newheadequiped, onehead, Theinventorymanager::HPint, HPint,
                "HPStats", &iteminfo::HP);
        equiphead = false;
    } else if (equipsword) {
        putBack(oldswordequiped, newswordequiped, onesword, Theinventorymanager::ADint, ADint,
                "ADStats", &iteminfo::AD);
        equipsword = false;
    }
}

void equipitem::putBack(ef::ObjectRef& old, ef::ObjectRef& now, const ef::ObjectRef& equipped,
                        int& total, int& copy, const char* label, int iteminfo::*stat) {
    // The first equip has no predecessor, so nothing is subtracted and nothing comes back.
    if (!old) {
        old = equipped;
        now = equipped;
        SetActiveIf(equipped, false);
        return;
    }
    ef::GameObject* test = now ? now->FindChild("test") : nullptr;
    const iteminfo* info = test ? test->Get<iteminfo>() : nullptr;
    // The equip action has already added the new item's bonus, so only the old one is due here.
    // With a base of 100 and a head giving 10 replaced by one giving 25, the total goes 110, 135,
    // then 125.
    total -= info ? info->*stat : 0;
    copy = total;
    if (ef::GameObject* o = ef::Find(label))
        if (auto* text = o->Get<ef::TextLabel>()) text->SetText(std::to_string(copy));
    old = now;
    now = equipped;
    SetActiveIf(equipped, false);
    SetActiveIf(old, true);
}

void equipitem::Describe(ef::Describer& d) {
    d.field("kaelnstats", kaelnstats);
    d.field("qorvikstats", qorvikstats);
    d.field("grothsstats", grothsstats);
    d.field("lissenstats", lissenstats);
    d.field("firetorvelstats", firetorvelstats);
    d.field("watertorvelstats", watertorvelstats);
    d.field("soundtorvelstats", soundtorvelstats);
    d.field("insecttorvelstats", insecttorvelstats);
}
