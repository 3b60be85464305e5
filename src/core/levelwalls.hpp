#pragma once
/// Levels are closed by walls (objects tagged "Wall") beyond the ends of their ground (objects
/// tagged "Ground"). Moves that place an object directly, such as the revive and the heroes'
/// teleports, ask here where the level lets it go.
#include "platform/gameobject.hpp"

/// The x at which `mover` ends when it is placed from its x towards `wantedX`: as far as the
/// first wall on that side allows, with the mover's box (its first 2D box collider, or none)
/// kept clear of the wall's box.
float WithinLevelWalls(const ef::GameObject& mover, float wantedX);

/// Where `mover` ends when a move places it at `wanted`: x within the walls as above, and y
/// raised so that its box stands on any ground it would otherwise be sunk into (a box placed
/// into the ground is pushed out sideways by the physics, past the ground's end at a wall).
ef::Vec3 WithinLevel(const ef::GameObject& mover, ef::Vec3 wanted);

/// Sets the position of `mover` to WithinLevel(mover, wanted): every move that places a hero
/// goes through here.
void PlaceWithinLevel(ef::GameObject& mover, ef::Vec3 wanted);
