#include "core/sharedstate.hpp"

#include "audio/soundmanager.hpp"
#include "bosses/bossattack.hpp"
#include "bosses/horob.hpp"
#include "bosses/vexlord3.hpp"
#include "enemies/enemy.hpp"
#include "enemies/enemyfollowplayer.hpp"
#include "enemies/monsterattackzone.hpp"
#include "flow/coincounterscript.hpp"
#include "flow/endbuttons.hpp"
#include "flow/loadingbar.hpp"
#include "flow/victorydefeat.hpp"
#include "inventory/equipitem.hpp"
#include "inventory/theinventorymanager.hpp"
#include "platform/ads/rateus.hpp"
#include "player/dash.hpp"
#include "player/dashtwo.hpp"
#include "player/ghost.hpp"
#include "player/playerwalk.hpp"
#include "progression/gemscounter.hpp"
#include "progression/menucoincounter.hpp"
#include "progression/playerselector.hpp"
#include "progression/upgradevantor.hpp"
#include "progression/vantorselector.hpp"
#include "specials/falmorattack.hpp"
#include "specials/grothanattacks.hpp"
#include "specials/kaelnorattacks.hpp"
#include "specials/qorvikuattack.hpp"

void ResetSharedState() {
    // player
    PlayerWalk::ResetShared();
    dash::ResetShared();
    dashtwo::ResetShared();
    Ghost::ResetShared();
    // specials
    kaelnorspecialattacks::ResetShared();
    qorvikuspecialattack::ResetShared();
    grothanspecialattacks::ResetShared();
    falmorspecialattack::ResetShared();
    // enemies (Enemy, monsterattackzone): calls go here
    Enemy::ResetShared();
    monsterattackzone::ResetShared();
    enemyfollowplayer::ResetShared();
    // bosses
    bossattack::ResetShared();
    vexlord3::ResetShared();
    horob::ResetShared();
    // flow
    endbuttons::ResetShared();
    CoincounterScript::ResetShared();
    victorydefeat::ResetShared();
    loadingbar::ResetShared();
    // progression
    menucoincounter::ResetShared();
    gemscounter::ResetShared();
    playerselector::ResetShared();
    vantorselector::ResetShared();
    upgradevantor::ResetShared();
    // inventory
    Theinventorymanager::ResetShared();
    equipitem::ResetShared();
    // audio
    soundmanager::ResetShared();
    // platform
    ef::RateUs::alreadyrate = false;
}
