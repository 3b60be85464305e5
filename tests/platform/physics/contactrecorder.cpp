/*
 * Registers ContactRecorder by name, so scene data can create it as a component.
 */
#include "platform/physics/contactrecorder.hpp"

#include "platform/scriptfactory.hpp"

namespace {
const bool registered = ef::ScriptFactory::Register<ContactRecorder>("ContactRecorder");
}
