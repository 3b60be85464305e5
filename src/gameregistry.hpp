#pragma once
/// Registers every engine component and game script type by name, once per process.
void RegisterGameScripts();
