/*
 * Gathers missing references as text first, then reports them together, so one run shows every
 * gap.
 */
#include "bosses/summonsteps.hpp"

#include "platform/log.hpp"

void RequireReference(bool given, const char* field, const char* what,
                      std::vector<std::string>& problems) {
    if (!given) problems.push_back(std::string(field) + ": needs " + what);
}

// An empty list logs nothing and returns false, so the caller goes on. A typical line is "Boss2:
// warning: needs a template; ground warning skipped".
bool SkipSummon(const std::string& who, const std::vector<std::string>& problems,
                const std::string& what) {
    for (const std::string& p : problems) ef::Log::Error(who + ": " + p + "; " + what + " skipped");
    return !problems.empty();
}
