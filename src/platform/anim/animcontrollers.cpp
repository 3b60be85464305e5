#include "platform/anim/animcontrollers.hpp"

#include <cctype>

#include "platform/assets.hpp"
#include "platform/log.hpp"

namespace ef {
namespace {

std::string fileOf(const std::string& name) { return "animations/" + name + ".json"; }

}  // namespace

AnimControllers::Entry AnimControllers::parse(const std::string& name, const Json& root) {
    Entry e;
    e.controller = AnimController::Parse(root, fileOf(name), e.errors);
    return e;
}

AnimControllers::Entry& AnimControllers::load(const std::string& name) {
    if (auto it = entries_.find(name); it != entries_.end()) return it->second;
    Entry e;
    const std::string file = fileOf(name);
    if (!Assets::ValidName(name)) {
        e.errors.push_back("bad animation controller name \"" + name + "\"");
    } else if (auto text = Assets::ReadText(file); !text) {
        e.errors.push_back("unknown animation controller \"" + name + "\" (no " + file + ")");
    } else {
        Json root = Json::parse(*text, nullptr, false);
        if (root.is_discarded())
            e.errors.push_back(file + ": not valid JSON");
        else
            e = parse(name, root);
    }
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

void AnimControllers::Define(const std::string& name, const Json& root) { entries_[name] = parse(name, root); }

void AnimControllers::Clear() { entries_.clear(); }

std::vector<std::string> CheckAnimationController(const std::string& name) {
    return AnimControllers::Check(name);
}

}  // namespace ef
