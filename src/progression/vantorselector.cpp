/*
 * Carries the equipped hero over to the upgrade screen by copying flags, then picking one index
 * from them. That index addresses the flags, the figures and the panels alike, so all three lists
 * must keep roster order. Nothing here reads playerselector after Start, so a later change of hero
 * is not followed until Start runs again.
 */
#include "progression/vantorselector.hpp"

#include "core/uisteps.hpp"
#include "progression/heroroster.hpp"
#include "progression/playerselector.hpp"

void vantorselector::Start() {
    const heroroster::Flags own = heroroster::FlagsOf<vantorselector>();
    const heroroster::Flags equipped = heroroster::FlagsOf<playerselector>();
    // Copies the values behind the pointers, so playerselector's flags stay as they are.
    for (int i = 0; i < heroroster::kCount; ++i) *own[i] = *equipped[i];
    const int hero = heroroster::FirstRaised(own);
    // Leaving here also keeps a negative index away from the steps below.
    if (hero < 0) return;
    const ef::ObjectRef* figures[] = {&kaeln1,   &qorviku1, &grothan1, &lissen1,
                                      &miravel1, &corvan1,  &duvarn1,  &sundral1};
    const ef::ObjectRef* panels[] = {&kaelncanva,   &qorvikucanva, &grothancanva, &lissencanva,
                                     &miravelcanva, &corvancanva,  &duvarncanva,  &sundralcanva};
    // With hero 2, only grothan1 and grothancanva end up active.
    for (int i = 0; i < heroroster::kCount; ++i) {
        SetActiveIf(*figures[i], i == hero);
        SetActiveIf(*panels[i], i == hero);
    }
    heroroster::RaiseOnly(own, hero);
}

void vantorselector::Describe(ef::Describer& d) {
    d.field("kaeln1", kaeln1);
    d.field("qorviku1", qorviku1);
    d.field("grothan1", grothan1);
    d.field("lissen1", lissen1);
    d.field("miravel1", miravel1);
    d.field("corvan1", corvan1);
    d.field("duvarn1", duvarn1);
    d.field("sundral1", sundral1);
    d.field("kaelncanva", kaelncanva);
    d.field("qorvikucanva", qorvikucanva);
    d.field("grothancanva", grothancanva);
    d.field("lissencanva", lissencanva);
    d.field("miravelcanva", miravelcanva);
    d.field("corvancanva", corvancanva);
    d.field("duvarncanva", duvarncanva);
    d.field("sundralcanva", sundralcanva);
}
