/*
 * Runs the engine's component registration and then that of every game module, behind a static
 * flag that turns later calls into no-ops.
 */
#include "gameregistry.hpp"

#include "audio/audioscripts.hpp"
#include "bosses/bossesscripts.hpp"
#include "enemies/enemiesscripts.hpp"
#include "flow/flowscripts.hpp"
#include "inventory/inventoryscripts.hpp"
#include "platform/components.hpp"
#include "player/playerscripts.hpp"
#include "potions/potionsscripts.hpp"
#include "presentation/presentationscripts.hpp"
#include "progression/progressionscripts.hpp"
#include "specials/heroattackscripts.hpp"

void RegisterGameScripts() {
    static bool done = false;
    if (done) return;
    // Raised before the work starts, so a call made from inside one of the registrations returns
    // at once.
    done = true;
    ef::RegisterEngineComponents();
    RegisterPlayerScripts();
    RegisterHeroAttackScripts();
    RegisterEnemiesScripts();
    RegisterBossesScripts();
    RegisterInventoryScripts();
    RegisterPotionsScripts();
    RegisterProgressionScripts();
    RegisterFlowScripts();
    RegisterAudioScripts();
    RegisterPresentationScripts();
}
