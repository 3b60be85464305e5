#pragma once
/// Steps the summoning scripts share.
#include <string>
#include <vector>

/// Adds "<field>: needs <what>" to problems when the reference is not given.
void RequireReference(bool given, const char* field, const char* what,
                      std::vector<std::string>& problems);

/// Logs each problem as an error: "<who>: <problem>; <what> skipped". True when there was any,
/// so the summon stops instead of following a missing reference.
bool SkipSummon(const std::string& who, const std::vector<std::string>& problems,
                const std::string& what);
