#include "flow/movetonextlevel.hpp"

#include "core/prefkeys.hpp"
#include "flow/flowsteps.hpp"
#include "platform/log.hpp"
#include "platform/scenemanager.hpp"
#include "platform/storage/prefstore.hpp"

void MoveToNextLevel::Start() { nextSceneLoad = ef::SceneManager::Get().activeSceneIndex() + 1; }

void MoveToNextLevel::OnTriggerEnter(ef::GameObject& other) {
    if (!other.CompareTag("Player")) return;
    if (ef::SceneManager::Get().activeSceneIndex() == flowscenes::lastLevel) {
        ef::Log::Info("You Completed ALL Levels");
        return;
    }
    ef::SceneManager::Get().LoadScene(nextSceneLoad);
    if (ef::Prefs::GetInt(prefkeys::levelAt, 0) < nextSceneLoad) ef::Prefs::SetInt(prefkeys::levelAt, nextSceneLoad);
}
