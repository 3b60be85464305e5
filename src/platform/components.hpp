#pragma once
namespace ef {
/// Registers the engine's own component types (bodies, colliders, images, ...) by name.
void RegisterEngineComponents();
}  // namespace ef
