/*
 * Keeps the list of scenes and swaps the running scene for another. Load requests only record an
 * index; ApplyPending, called from the frame loop, later turns a recorded request into LoadNow,
 * which reads the file and hands it to LoadDocument. New objects are built in the world's staging
 * area first, so a scene that fails to build leaves the current one in place. ReadSceneList or
 * SetSceneList must fill the list before an index or name can be found.
 */
#include "platform/scenemanager.hpp"

#include "platform/assets.hpp"
#include "platform/log.hpp"
#include "platform/sceneloader.hpp"
#include "platform/world.hpp"

namespace ef {
namespace {
SceneManager* currentScenes = nullptr;
}

// Managers nest: the newest becomes current and remembers the one before it, which the destructor
// puts back.
SceneManager::SceneManager(World& world) : world_(world), previous_(currentScenes) { currentScenes = this; }
SceneManager::~SceneManager() {
    if (currentScenes == this) currentScenes = previous_;
}

// Needs a living manager, since the pointer is null before the first is constructed.
SceneManager& SceneManager::Get() { return *currentScenes; }

bool SceneManager::ReadSceneList() {
    auto text = Assets::ReadText("scenes/scenes.json");
    // With exceptions off, a parse failure yields a discarded value, which is no object, so
    // missing and malformed files both end in the error below.
    auto j = text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
    if (!j.is_object() || !j.contains("scenes") || !j["scenes"].is_array()) {
        Log::Error("scenes/scenes.json: missing or not { \"scenes\": [names] }");
        return false;
    }
    // Cleared only once the document has passed its checks, so a failed read keeps the earlier
    // list.
    names_.clear();
    // Entries that are not strings take no build index: ["a", 3, "b"] gives "b" index 1.
    for (auto& n : j["scenes"])
        if (n.is_string()) names_.push_back(n.get<std::string>());
    titles_.clear();
    if (auto t = j.find("titles"); t != j.end() && t->is_object())
        for (auto& [name, title] : t->items())
            if (title.is_string()) titles_[name] = title.get<std::string>();
    return true;
}

// A name listed twice resolves to its first index.
int SceneManager::IndexOf(std::string_view name) const {
    for (std::size_t i = 0; i < names_.size(); ++i)
        if (names_[i] == name) return static_cast<int>(i);
    return -1;
}

std::string SceneManager::NameOf(int index) const {
    return index >= 0 && index < sceneCount() ? names_[static_cast<std::size_t>(index)] : "";
}

std::string SceneManager::TitleOf(int index) const {
    std::string name = NameOf(index);
    auto t = titles_.find(name);
    return t == titles_.end() ? name : t->second;
}

bool SceneManager::listed(int index) const {
    if (index >= 0 && index < sceneCount()) return true;
    Log::Error("no scene with build index " + std::to_string(index));
    return false;
}

bool SceneManager::LoadScene(int index) {
    if (!listed(index)) return false;
    // A later request in the same frame overwrites this one, so the last wins.
    pending_ = index;
    return true;
}

int SceneManager::listedIndexOf(std::string_view name) const {
    int i = IndexOf(name);
    if (i < 0) Log::Error("no scene named \"" + std::string(name) + "\" in the scene list");
    return i;
}

bool SceneManager::LoadScene(std::string_view name) {
    int i = listedIndexOf(name);
    return i >= 0 && LoadScene(i);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int index) {
    auto op = std::make_shared<AsyncOperation>();
    if (!listed(index)) {
        op->isDone = op->failed = true;
        return op;
    }
    async_ = op;
    asyncIndex_ = index;
    return op;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name) {
    int i = listedIndexOf(name);
    // An unknown name becomes sceneCount(), one past the last index, so the overload returns an
    // operation already done and failed.
    return LoadSceneAsync(i < 0 ? sceneCount() : i);
}

void SceneManager::ApplyPending() {
    if (pending_) {
        int index = *pending_;
        // Cleared before loading, so a request made during the load survives for the next call.
        pending_.reset();
        async_.reset();  // a direct load wins over one still loading
        LoadNow(index);
        return;
    }
    if (!async_) return;
    // Loading is quick here; the operation still takes a few frames so progress can be seen.
    if (async_->progress < 0.9f) {
        // Progress goes 0, 0.3, 0.6, 0.9 over three calls; the fourth loads, if activation is
        // allowed.
        async_->progress = std::min(0.9f, async_->progress + 0.3f);
        return;
    }
    if (!async_->allowSceneActivation) return;
    // Moving the operation out empties async_, so one started during the load is not lost.
    auto op = std::move(async_);
    bool ok = LoadNow(asyncIndex_);
    op->progress = 1;
    op->isDone = true;
    op->failed = !ok;
}

std::optional<nlohmann::json> SceneManager::readScene(int index, std::vector<std::string>& errors) const {
    std::string file = "scenes/" + NameOf(index) + ".json";
    auto text = Assets::ReadText(file);
    if (!text) {
        errors.push_back(file + ": missing");
        return std::nullopt;
    }
    auto doc = nlohmann::json::parse(*text, nullptr, false);
    if (doc.is_discarded()) {
        errors.push_back(file + ": not valid JSON");
        return std::nullopt;
    }
    return doc;
}

bool SceneManager::LoadNow(int index) {
    std::vector<std::string> errors;
    auto doc = readScene(index, errors);
    if (!doc) {
        for (auto& e : errors) Log::Error("scene data error: " + e);
        return false;
    }
    return LoadDocument(*doc, NameOf(index), index);
}

bool SceneManager::LoadDocument(const nlohmann::json& doc, const std::string& name, int index) {
    std::vector<std::string> errors;
    world_.BeginStaging();
    if (!SceneLoader::BuildScene(world_, doc, "scenes/" + name + ".json", errors)) {
        world_.DiscardStaging();
        for (auto& e : errors) Log::Error("scene data error: " + e);
        Log::Error("scene \"" + name + "\" not loaded; staying in \"" + activeName_ + "\"");
        return false;
    }
    // The old scene goes only after the new one has built; index, name and count change before the
    // commit, so whatever runs there sees the new values.
    world_.UnloadScene();
    active_ = index;
    activeName_ = name;
    ++loadCount_;
    world_.CommitStaging();
    Log::Info("scene loaded: " + name);
    return true;
}

std::vector<std::string> SceneManager::Check(int index) {
    std::vector<std::string> errors;
    auto doc = readScene(index, errors);
    if (!doc) return errors;
    world_.BeginStaging();
    // The result can be ignored because the errors carry it, and staging is discarded either way.
    SceneLoader::BuildScene(world_, *doc, "scenes/" + NameOf(index) + ".json", errors);
    world_.DiscardStaging();
    return errors;
}

}  // namespace ef
