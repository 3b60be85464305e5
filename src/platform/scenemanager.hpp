#pragma once
/// The scene list by build index and name (assets/scenes/scenes.json) and scene loads. A load
/// asked for during a frame replaces the scene at the start of the next frame, after all of the
/// current frame's code has run.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace ef {

class World;

/// Progress of an asynchronous load: progress climbs to 0.9 while loading, then 1 when done.
struct AsyncOperation {
    float progress = 0;
    bool isDone = false;
    bool failed = false;
    bool allowSceneActivation = true;
};

class SceneManager {
public:
    explicit SceneManager(World& world);
    ~SceneManager();

    /// The manager of the running engine.
    static SceneManager& Get();

    /// Reads assets/scenes/scenes.json: { "scenes": ["opening", "Loading", ...] }, and the names
    /// a player reads for some of them ("titles": { "level3": "Level 1" }).
    bool ReadSceneList();
    void SetSceneList(std::vector<std::string> names) { names_ = std::move(names); }
    int sceneCount() const { return static_cast<int>(names_.size()); }
    /// Build index of a scene name, or -1.
    int IndexOf(std::string_view name) const;
    std::string NameOf(int index) const;
    /// What a player calls the scene: its title where the list gives one, else its name.
    std::string TitleOf(int index) const;

    /// Asks for a load at the start of the next frame; false (and an error line) when no such
    /// scene exists.
    bool LoadScene(int index);
    bool LoadScene(std::string_view name);
    std::shared_ptr<AsyncOperation> LoadSceneAsync(int index);
    std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name);

    int activeSceneIndex() const { return active_; }
    const std::string& activeSceneName() const { return activeName_; }
    /// Counts successful loads, so a reload of the same scene can be noticed.
    int loadCount() const { return loadCount_; }
    /// The build index the next frame's ApplyPending will load, or -1 (a recorder's cue).
    int loadingNext() const {
        if (pending_) return *pending_;
        return async_ && async_->progress >= 0.9f && async_->allowSceneActivation ? asyncIndex_ : -1;
    }

    /// Frame loop step: applies an asked-for load, or moves an asynchronous one on.
    void ApplyPending();
    /// Loads at once. On scene-data errors logs them, keeps the current scene and returns false.
    bool LoadNow(int index);
    /// Loads a scene document given in memory (tests, tools) under a name and index.
    bool LoadDocument(const nlohmann::json& doc, const std::string& name, int index = -1);
    /// Reads, parses and builds without keeping anything; the errors it would log.
    std::vector<std::string> Check(int index);

private:
    /// Whether the list has that build index; an error line when not.
    bool listed(int index) const;
    /// IndexOf, with an error line when the name is not listed.
    int listedIndexOf(std::string_view name) const;
    std::optional<nlohmann::json> readScene(int index, std::vector<std::string>& errors) const;
    World& world_;
    std::vector<std::string> names_;
    std::map<std::string, std::string, std::less<>> titles_;
    int active_ = -1;
    int loadCount_ = 0;
    std::string activeName_;
    std::optional<int> pending_;
    std::shared_ptr<AsyncOperation> async_;
    int asyncIndex_ = -1;
    SceneManager* previous_ = nullptr;
};

}  // namespace ef
