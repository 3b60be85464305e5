#pragma once
/// Registers the script types of this folder with the script factory, by class name.
void RegisterPotionsScripts();
