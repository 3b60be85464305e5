#pragma once
/// Registers the presentation scripts: typewriter texts, swipe menus, parallax layers, the camera follow.
void RegisterPresentationScripts();
