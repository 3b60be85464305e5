/*
 * A single map ties each type name to its maker; Register fills it, and Create looks a name up,
 * runs the maker and stamps the name on the result.
 */
#include "platform/scriptfactory.hpp"

#include <map>

#include "platform/log.hpp"
#include "platform/script.hpp"

namespace ef {
namespace {
std::map<std::string, ScriptFactory::Maker, std::less<>>& makers() {
    // Built on first use, so registrations made during static initialization find it ready. The
    // transparent comparator lets lookups take a string_view without building a string.
    static std::map<std::string, ScriptFactory::Maker, std::less<>> m;
    return m;
}
}  // namespace

bool ScriptFactory::Register(const std::string& name, Maker maker) {
    if (name.empty() || !maker) {
        Log::Error("script type registered without a name or maker");
        return false;
    }
    if (!makers().emplace(name, std::move(maker)).second) {
        Log::Error("script type \"" + name + "\" is registered twice; the first one stays");
        return false;
    }
    return true;
}

std::unique_ptr<Script> ScriptFactory::Create(std::string_view name, std::string& error) {
    auto it = makers().find(name);
    if (it == makers().end()) {
        error = "unknown script type \"" + std::string(name) + "\"";
        return nullptr;
    }
    std::unique_ptr<Script> s = it->second();
    if (!s) {
        error = "script type \"" + std::string(name) + "\" made nothing";
        return nullptr;
    }
    // Set after the maker returns, so a script's constructor still sees an empty type name.
    s->typeName_ = it->first;
    return s;
}

bool ScriptFactory::Has(std::string_view name) { return makers().count(name) > 0; }

// Names come out in the map's sorted order, not in order of registration.
std::vector<std::string> ScriptFactory::Names() {
    std::vector<std::string> out;
    for (auto& [n, m] : makers()) out.push_back(n);
    return out;
}

}  // namespace ef
