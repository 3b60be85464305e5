#pragma once
/// Puts every process-wide variable back to its value at process start (tests, between cases).
void ResetSharedState();
