#pragma once
/// Objects that live for the process once a scene brings them (the advertising service, the
/// player's experience level): the first copy is kept across scene loads, and a copy that a scene
/// brings on a later visit removes itself.
namespace ef {
class GameObject;
}

/// Keeps obj across scene loads unless an object kept earlier is `same` as it; then obj is
/// destroyed. True when obj is the one kept.
bool KeepFirstAcrossLoads(ef::GameObject& obj, bool (*same)(const ef::GameObject& kept));
