#include "core/sharedstate.hpp"

#include "gameregistry.hpp"
#include "platform/sharedvalues.hpp"

void ResetSharedState() {
    RegisterGameScripts();  // records the start values, the first time only
    ef::SharedValues::ResetAll();
}
