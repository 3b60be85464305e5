/*
 * Keeps one shared list of lines and registers Probe under its name.
 */
#include "probe.hpp"

#include "platform/scriptfactory.hpp"

std::vector<std::string>& Journal::lines() {
    static std::vector<std::string> l;
    return l;
}

namespace {
const bool probeRegistered = ef::ScriptFactory::Register<Probe>("Probe");
}
