#include "bosses/summonsteps.hpp"

#include "platform/log.hpp"

bool SkipSummon(const std::string& who, const std::vector<std::string>& problems,
                const std::string& what) {
    for (const std::string& p : problems) ef::Log::Error(who + ": " + p + "; " + what + " skipped");
    return !problems.empty();
}
