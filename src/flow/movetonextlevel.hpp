#pragma once
/// The door at a level's end: a 3D trigger area that, once the level is won, takes the player
/// straight to the next build index (not through the loading scene) and unlocks it in "levelAt".
#include "platform/script.hpp"

class MoveToNextLevel : public ef::Script {
public:
    /// Build index of the next level: the active scene's + 1, set when the script starts.
    int nextSceneLoad = 0;

    void Start() override;
    void OnTriggerEnter(ef::GameObject& other) override;
};
