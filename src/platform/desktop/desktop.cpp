#include "platform/desktop/desktop.hpp"

#include "platform/log.hpp"
#include "platform/session.hpp"

namespace ef {

int RunDesktop(Session& session) {
    Log::Warning("the desktop window is not built yet; running headless");
    return RunHeadless(session);
}

}  // namespace ef
