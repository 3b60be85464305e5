/*
 * Finds controllers by name and keeps the result of each first lookup, good or bad, in entries_. A
 * lookup reads the file, lays it over its base if it names one, and hands the merged JSON to
 * AnimController::Parse. Get and Check share the same entries; only Get logs the errors and marks
 * them as reported.
 */
#include "platform/anim/animcontrollers.hpp"

#include <cctype>
#include <optional>

#include "platform/assets.hpp"
#include "platform/log.hpp"

namespace ef {
namespace {

std::string fileOf(const std::string& name) { return "animations/" + name + ".json"; }

/// Bases a controller may stack on one another before the chain counts as a loop.
constexpr int kMaxBaseDepth = 8;

std::optional<Json> readRoot(const std::string& name, std::vector<std::string>& errors) {
    const std::string file = fileOf(name);
    // The name is checked before it is used to read a file.
    if (!Assets::ValidName(name)) {
        errors.push_back("bad animation controller name \"" + name + "\"");
    } else if (auto text = Assets::ReadText(file); !text) {
        errors.push_back("unknown animation controller \"" + name + "\" (no " + file + ")");
    } else {
        // Parsing with exceptions off yields a discarded value for bad text, which is tested next.
        Json root = Json::parse(*text, nullptr, false);
        if (!root.is_discarded()) return root;
        errors.push_back(file + ": not valid JSON");
    }
    return std::nullopt;
}

/// A controller with a "base" is that base's machine with its own "looks" put on the named
/// states and its own "states" added or replacing (one machine, a look per character).
bool applyBase(Json& root, const std::string& name, std::vector<std::string>& errors, int depth = 0) {
    if (!root.is_object() || !root.contains("base")) return true;
    const std::string file = fileOf(name);
    if (!root["base"].is_string()) return errors.push_back(file + ": base: expected a controller name"), false;
    // A file naming itself as base ends here after eight rounds instead of recursing forever.
    if (depth >= kMaxBaseDepth) return errors.push_back(file + ": base: the chain of bases does not end"), false;
    const std::string baseName = root["base"].get<std::string>();
    std::vector<std::string> baseErrors;
    std::optional<Json> base = readRoot(baseName, baseErrors);
    // The base's own base is merged first, so what follows works on a complete machine.
    const bool baseOk = base && applyBase(*base, baseName, baseErrors, depth + 1);
    // Each level adds its file in front, so a message shows the path through the chain of bases.
    for (const std::string& e : baseErrors) errors.push_back(file + ": base: " + e);
    if (!baseOk) return false;
    if (!base->is_object() || !(*base)["states"].is_object()) return true;  // the parse reports it
    Json& states = (*base)["states"];
    // A state given here replaces the base's state whole, events included; nothing is merged
    // inside it.
    if (auto own = root.find("states"); own != root.end() && own->is_object())
        for (auto& [state, value] : own->items()) states[state] = value;
    bool ok = true;
    // Runs after the states are merged, so a look may also go on a state this file adds.
    if (auto looks = root.find("looks"); looks != root.end()) {
        if (!looks->is_object()) return errors.push_back(file + ": looks: expected an object of states"), false;
        for (auto& [state, look] : looks->items()) {
            if (!states.contains(state)) {
                errors.push_back(file + ": looks." + state + ": no such state in " + fileOf(baseName));
                ok = false;
            } else {
                states[state]["look"] = look;
            }
        }
    }
    // Each key replaces the base's value entirely: own transitions are not appended to the base's.
    for (const char* key : {"flags", "entry", "transitions"})
        if (root.contains(key)) (*base)[key] = root[key];
    root = std::move(*base);
    return ok;
}

}  // namespace

AnimControllers::Entry AnimControllers::parse(const std::string& name, Json root) {
    Entry e;
    if (applyBase(root, name, e.errors)) e.controller = AnimController::Parse(root, fileOf(name), e.errors);
    return e;
}

// Failed results are stored too, so a bad file is not read again. References into the map stay
// valid when other names are added.
AnimControllers::Entry& AnimControllers::load(const std::string& name) {
    if (auto it = entries_.find(name); it != entries_.end()) return it->second;
    Entry e;
    if (std::optional<Json> root = readRoot(name, e.errors)) e = parse(name, std::move(*root));
    return entries_[name] = std::move(e);
}

std::shared_ptr<const AnimController> AnimControllers::Get(const std::string& name) {
    Entry& e = load(name);
    if (!e.reported) {
        e.reported = true;
        for (const std::string& line : e.errors) Log::Error("animation data error: " + line);
    }
    return e.controller;
}

std::vector<std::string> AnimControllers::Check(const std::string& name) { return load(name).errors; }

// Replaces any earlier entry, so its errors can be logged afresh. A "base" in root is read from
// its file, not from other defined controllers.
void AnimControllers::Define(const std::string& name, const Json& root) { entries_[name] = parse(name, root); }

void AnimControllers::Clear() { entries_.clear(); }

std::vector<std::string> CheckAnimationController(const std::string& name) {
    return AnimControllers::Check(name);
}

}  // namespace ef
