/*
 * Works out the next build index at start, then acts on trigger entries by the player, using the
 * victory flag that endbuttons shares.
 */
#include "flow/movetonextlevel.hpp"

#include "core/prefkeys.hpp"
#include "flow/endbuttons.hpp"
#include "flow/flowsteps.hpp"
#include "platform/log.hpp"
#include "platform/scenemanager.hpp"
#include "platform/storage/prefstore.hpp"

void MoveToNextLevel::Start() { nextSceneLoad = ef::SceneManager::Get().activeSceneIndex() + 1; }

void MoveToNextLevel::OnTriggerEnter(ef::GameObject& other) {
    if (!other.CompareTag("Player")) return;
    // Walking through before the last wave is beaten would skip the level's victory.
    if (!endbuttons::end.raisedInThisScene()) return;
    // On build index 7 there is no next level to load, so neither the scene nor levelAt changes.
    if (ef::SceneManager::Get().activeSceneIndex() == flowscenes::lastLevel) {
        ef::Log::Info("You Completed ALL Levels");
        return;
    }
    ef::SceneManager::Get().LoadScene(nextSceneLoad);
    RaiseLevelAt(nextSceneLoad);
}
