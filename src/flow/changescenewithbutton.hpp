#pragma once
/// A button that loads a scene by the name its binding passes: action "LoadScene" (string).
#include <string>

#include "platform/script.hpp"

class ChangeSceneWithButton : public ef::Script {
public:
    /// Loads the named scene at once (at the start of the next frame).
    void LoadScene(const std::string& sceneName);

    void Describe(ef::Describer& d) override;
};
