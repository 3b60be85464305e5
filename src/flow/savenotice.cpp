#include "flow/savenotice.hpp"

#include "platform/storage/datafolder.hpp"
#include "progression/shopnotice.hpp"

void savenotice::Start() {
    const std::string& problem = ef::DataFolder::saveProblem();
    if (told || problem.empty() || !notice) return;
    told = true;
    // The folder on a line of its own: a long path still shows whole.
    std::string text = problem;
    if (const auto at = text.find(" the data folder "); at != std::string::npos)
        text.replace(at, 17, " the data folder\n");
    notice->Show(kPrefix + text);
}

void savenotice::Describe(ef::Describer& d) { d.field("notice", notice); }
