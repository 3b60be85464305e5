#pragma once
/// Registers the enemy scripts by the names scene data uses.
void RegisterEnemiesScripts();
