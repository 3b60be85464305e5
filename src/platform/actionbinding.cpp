#include "platform/actionbinding.hpp"

#include "platform/log.hpp"
#include "platform/script.hpp"

namespace ef {
namespace {
Script* findScript(GameObject* o, const std::string& type) {
    for (auto& s : o->scripts())
        if (s->typeName() == type) return s.get();
    return nullptr;
}
}  // namespace

bool ActionBinding::Invoke() const {
    GameObject* o = target.get();
    Script* s = o ? findScript(o, script) : nullptr;
    if (!s) {
        Log::Error("bound action " + script + "." + action + ": its object or script is gone");
        return false;
    }
    return s->CallAction(action, arg);
}

bool FieldCodec<ActionBinding>::read(const nlohmann::json& j, ActionBinding& v, LoadContext& c) {
    if (!j.is_object() || !j.contains("target") || !j["target"].is_string() || !j.contains("script") ||
        !j["script"].is_string() || !j.contains("action") || !j["action"].is_string()) {
        c.error("expected { \"target\": path, \"script\": type, \"action\": name, \"arg\": value }");
        return false;
    }
    for (auto& [key, value] : j.items())
        if (key != "target" && key != "script" && key != "action" && key != "arg")
            c.error("unknown key \"" + key + "\" in an action binding");
    v.script = j["script"].get<std::string>();
    v.action = j["action"].get<std::string>();
    v.arg = j.value("arg", nlohmann::json());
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
    nlohmann::json j = {{"target", v.target ? nlohmann::json(v.target->path()) : nlohmann::json()},
                        {"script", v.script},
                        {"action", v.action}};
    if (!v.arg.is_null()) j["arg"] = v.arg;
    return j;
}

}  // namespace ef
