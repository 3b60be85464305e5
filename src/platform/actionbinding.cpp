/*
 * Turns bindings between JSON and objects and runs them. Reading fills in the script and action
 * names, then either checks a tag binding at once against a temporary script, or defers a path
 * binding until its object can be looked up. Invoke finds the script again by type name on each
 * call, so it holds no script pointer between calls.
 */
#include "platform/actionbinding.hpp"

#include "platform/log.hpp"
#include "platform/script.hpp"
#include "platform/scriptfactory.hpp"
#include "platform/world.hpp"

namespace ef {
namespace {
Script* findScript(GameObject* o, const std::string& type) {
    // The first script of that type wins when an object carries several.
    for (auto& s : o->scripts())
        if (s->typeName() == type) return s.get();
    return nullptr;
}
}  // namespace

// A tag takes precedence over the stored target and is looked up afresh on every call. With no
// current world the lookup gives null and ends in the same error line as a lost target.
bool ActionBinding::Invoke() const {
    GameObject* o = target.get();
    if (!targetTag.empty()) {
        World* w = World::Current();
        o = w ? w->FindWithTag(targetTag) : nullptr;
    }
    Script* s = o ? findScript(o, script) : nullptr;
    if (!s) {
        Log::Error("bound action " + script + "." + action + ": its object or script is gone");
        return false;
    }
    return s->CallAction(action, arg);
}

bool FieldCodec<ActionBinding>::read(const nlohmann::json& j, ActionBinding& v, LoadContext& c) {
    if (!j.is_object() || !j.contains("target") || !j["target"].is_string() ||
        !j.contains("script") || !j["script"].is_string() || !j.contains("action") ||
        !j["action"].is_string()) {
        c.error(
            "expected { \"target\": path, \"script\": type, \"action\": name, \"arg\": value }");
        return false;
    }
    // An unknown key is reported, but reading goes on with the known ones.
    for (auto& [key, value] : j.items())
        if (key != "target" && key != "script" && key != "action" && key != "arg")
            c.error("unknown key \"" + key + "\" in an action binding");
    v.script = j["script"].get<std::string>();
    v.action = j["action"].get<std::string>();
    v.arg = j.value("arg", nlohmann::json());
    const std::string target = j["target"].get<std::string>();
    // "#Player" is stored as the tag "Player". No object is known yet, so a throwaway script of
    // the type is created just to ask whether it has the action.
    if (!target.empty() && target[0] == '#') {
        v.targetTag = target.substr(1);
        std::string error;
        std::unique_ptr<Script> probe = ScriptFactory::Create(v.script, error);
        if (!probe) return c.error(error), false;
        if (!probe->HasAction(v.action))
            return c.error(v.script + " has no action \"" + v.action + "\""), false;
        return true;
    }
    // The lambda holds v by reference, so the binding must stay at the same address until the
    // deferred step runs. The target stays unset unless both checks pass; a returned text is the
    // error, an empty one means success.
    c.defer(j["target"].get<std::string>(), [&v](GameObject* o) -> std::string {
        Script* s = findScript(o, v.script);
        if (!s) return "target has no script " + v.script;
        if (!s->HasAction(v.action)) return v.script + " has no action \"" + v.action + "\"";
        v.target = o;
        return "";
    });
    return true;
}

nlohmann::json FieldCodec<ActionBinding>::write(const ActionBinding& v) {
    nlohmann::json target = v.target ? nlohmann::json(v.target->path()) : nlohmann::json();
    // Puts back the "#" that read stripped, so a tag binding reads in again as the same tag.
    if (!v.targetTag.empty()) target = "#" + v.targetTag;
    nlohmann::json j = {{"target", target}, {"script", v.script}, {"action", v.action}};
    if (!v.arg.is_null()) j["arg"] = v.arg;
    return j;
}

}  // namespace ef
