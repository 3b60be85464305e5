#include "extras.hpp"

namespace art {

std::vector<ExtraJob> ExtraJobs(const Library&) { return {}; }

}  // namespace art
