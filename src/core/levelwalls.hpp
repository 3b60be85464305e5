#pragma once
/// Levels are closed by walls (objects tagged "Wall") beyond the ends of their ground. Moves
/// that place an object directly, such as the revive, ask here how far the walls let it go.
#include "platform/gameobject.hpp"

/// The x at which `mover` ends when it is placed from its x towards `wantedX`: as far as the
/// first wall on that side allows, with the mover's box (its first 2D box collider, or none)
/// kept clear of the wall's box.
float WithinLevelWalls(const ef::GameObject& mover, float wantedX);
