#pragma once
/// Sits on the spawner and tells, through the facing flags of enemyfollowplayer, on which side
/// of the player the spawner is.
#include "platform/objectref.hpp"
#include "platform/script.hpp"

class spawnerscaler : public ef::Script {
public:
    ef::ObjectRef Targets;  ///< the player, found at start

    void Start() override;
    void Update() override;
};
