#pragma once
/// Puts every process-wide variable back to its value at process start (tests, between cases).
/// Each owner lists its variables in `ListShared`; registering the script types records them
/// (RegisterGameScripts), so there is no list to keep here.
void ResetSharedState();
