/*
 * Keeps two caches that live as long as the program: parsed JSON by path, and typed records by
 * type and path. A typed load that misses its cache goes through LoadJson, so types sharing a path
 * share one parse. Failures are not stored, so a later call tries again.
 */
#include "platform/resources.hpp"

#include "platform/assets.hpp"

namespace ef {
namespace {
std::map<std::string, nlohmann::json>& raw() {
    static std::map<std::string, nlohmann::json> r;
    return r;
}
}  // namespace

std::map<std::pair<std::type_index, std::string>, std::shared_ptr<void>>& Resources::typed() {
    static std::map<std::pair<std::type_index, std::string>, std::shared_ptr<void>> t;
    return t;
}

const nlohmann::json* Resources::LoadJson(const std::string& path) {
    if (auto it = raw().find(path); it != raw().end()) return &it->second;
    if (path.empty() || path.find("..") != std::string::npos || path.front() == '/') {
        Log::Error("bad resource path \"" + path + "\"");
        return nullptr;
    }
    auto text = Assets::ReadText("resources/" + path + ".json");
    if (!text) {
        Log::Error("resource not found: " + path);
        return nullptr;
    }
    auto j = nlohmann::json::parse(*text, nullptr, false);
    if (j.is_discarded()) {
        Log::Error("resource is not valid JSON: " + path);
        return nullptr;
    }
    // Inserting into a std::map moves no existing node, so pointers handed out earlier hold until
    // Clear.
    return &(raw()[path] = std::move(j));
}

void Resources::Clear() {
    raw().clear();
    typed().clear();
}

}  // namespace ef
