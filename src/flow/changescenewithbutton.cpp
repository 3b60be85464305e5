/*
 * Forwards the scene name from a button's "LoadScene" action to the scene manager unchanged.
 */
#include "flow/changescenewithbutton.hpp"

#include "platform/scenemanager.hpp"

void ChangeSceneWithButton::LoadScene(const std::string& sceneName) { ef::SceneManager::Get().LoadScene(sceneName); }

void ChangeSceneWithButton::Describe(ef::Describer& d) {
    d.action("LoadScene", [this](std::string name) { LoadScene(name); });
}
