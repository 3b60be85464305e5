#pragma once
/// Every scene object of the running game, its indexes by name and tag, the scripts in creation
/// order, delayed calls, routines owned by the scene, and end-of-frame removal.
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/gameobject.hpp"
#include "platform/routine.hpp"
#include "platform/script.hpp"

namespace ef {

class Script;

/// Routines that belong to the scene rather than an object; they stop when the scene unloads.
class SceneRoutines : public RoutineHost {
  public:
    explicit SceneRoutines(World& w) : world_(w) {}

  protected:
    World* routineWorld() const override { return &world_; }

  private:
    World& world_;
};

class World {
  public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    /// The world of the running engine (the last one made that is still alive).
    static World* Current() { return current_; }

    /// Makes an empty active object at the root (or under parent).
    GameObject* CreateObject(std::string name, GameObject* parent = nullptr);

    /// Marks the object and its children for removal at the end of the frame, or after delay
    /// seconds of game time. Safe from anywhere, also from the object's own scripts.
    void Destroy(GameObject* obj, float delaySeconds = 0);
    /// Removes it now; from inside one of its own running routines it falls back to Destroy.
    void DestroyNow(GameObject* obj);
    void DontDestroyOnLoad(GameObject* obj);

    /// An active object by name, or by a path of names from a root ("Canvas/HealthBar").
    GameObject* Find(std::string_view nameOrPath) const;
    /// The first active object with the tag, in creation order; nullptr when none.
    GameObject* FindWithTag(std::string_view tag) const;
    std::vector<GameObject*> FindAllWithTag(std::string_view tag) const;
    /// f for each active object with the tag, in FindAllWithTag's order, with no list made for
    /// it (a look every frame); f must not add, remove or retag objects.
    template <class F>
    void ForEachWithTag(std::string_view tag, F&& f) const {
        for (GameObject* o : taggedObjects(tag))
            if (o->activeInHierarchy()) f(o);
    }
    /// The first script of type T on an active object, in creation order.
    template <class T>
    T* FindObjectOfType() const;
    std::vector<GameObject*> roots() const;
    int objectCount() const { return liveObjects_; }

    SceneRoutines& sceneRoutines() { return sceneRoutines_; }
    /// Runs action of script after delay seconds of game time.
    void ScheduleCall(Script* script, std::string action, float delaySeconds);
    void CancelCalls(Script* script);

    // Staging: objects built by a scene or template load stay invisible until committed, so a
    // load that fails leaves the world as it was.
    void BeginStaging();
    /// Makes the staged objects live and wakes their scripts, in creation order.
    void CommitStaging();
    void DiscardStaging();
    bool staging() const { return staging_; }

    /// Destroys every object not kept across loads, and stops the scene's routines.
    void UnloadScene();

    // Frame-loop steps, in the order the frame loop calls them.
    void StartPending();
    void FixedUpdateAll();
    void UpdateAll();
    void ResumeRoutinesAndCalls();
    void LateUpdateAll();
    void RemoveDestroyed();

    /// All live scripts in creation order (holes of removed ones skipped).
    template <class F>
    void ForEachScript(F&& f) const {
        for (Script* s : scripts_)
            if (s) f(*s);
    }
    /// The list's changes, in order, for lists that follow it (the step lists, ScriptsOf) without
    /// scanning every script: a script listed at the end (null once it left again) or one that
    /// left. The record starts afresh under a new epoch when the order changed or it grew long; a
    /// follower of an older epoch scans the whole list. Epochs never repeat, also across worlds.
    struct ScriptChange {
        Script* script;
        bool listed;
    };
    const std::vector<ScriptChange>& scriptChanges() const { return scriptChanges_; }
    std::uint64_t scriptChangesEpoch() const { return changesEpoch_; }
    /// Changes whenever a lookup by name, tag or script type could answer differently (an object
    /// made, removed, renamed, retagged, switched on or off; a script listed, gone, reordered).
    /// Taken with scriptChangesEpoch, which never repeats, it tells one world's moment from any
    /// other's: for answers kept between frames.
    std::uint64_t lookupVersion() const { return lookupVersion_; }

  private:
    friend class GameObject;
    friend class RoutineHost;
    friend class ObjectRef;
    friend class Script;
    struct Call {
        ObjectRef obj;
        Script* script;
        std::string action;
        double at;
        long frame;
    };
    struct DelayedDestroy {
        ObjectRef obj;
        double at;
    };

    void indexObject(GameObject* o);
    void unindexObject(GameObject* o);
    void retag(GameObject* o, const std::string& oldTag);
    void rename(GameObject* o, const std::string& oldName);
    void addScript(GameObject* o, Script* s);
    void listScript(Script* s);
    void wake(Script& s);
    void applyActive(GameObject* o);
    void remove(GameObject* o);
    /// The list that holds o: its parent's children, or the roots.
    std::vector<GameObject*>& siblingsOf(GameObject* o);
    /// Frees o's slot; old handles to it stay none.
    void freeSlot(GameObject* o);
    void markDestroyed(GameObject* o);
    bool anyRoutineResuming(const GameObject* o) const;
    void listRoutineHost(RoutineHost* h) { hosts_.push_back(h); }
    void unlistRoutineHost(RoutineHost* h);
    template <class F>
    void runStep(unsigned step, F&& run);
    static constexpr unsigned kSteps = 3;  ///< FixedUpdate, Update, LateUpdate
    std::vector<Script*> stepScripts_[kSteps];
    bool stepListsStale_ = true;  ///< a script was found to lack a step
    /// Spawns only add scripts at the end, so the step lists take on the scripts the record of
    /// changes has listed since; they are built afresh only when the record started afresh (the
    /// order changed), a script lacked a step, or removals left them half holes.
    std::uint64_t stepListsEpoch_ = 0;
    std::size_t stepListsSeen_ = 0;  ///< changes of that epoch taken in
    std::size_t stepListHoles_ = 0;
    void updateStepLists();

    std::vector<ObjectSlot> slots_;  ///< owns the objects in them
    /// Shows this world's slots to references while it is the current one.
    void publishSlots() const;
    std::vector<std::uint32_t> freeSlots_;
    int liveObjects_ = 0;
    std::vector<GameObject*> rootOrder_;
    /// Looked up by the caller's text as it is: no string is made for a lookup.
    struct TextHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    using ObjectsByText = std::unordered_map<std::string, std::vector<GameObject*>, TextHash, std::equal_to<>>;
    ObjectsByText byName_;
    ObjectsByText byTag_;
    const std::vector<GameObject*>& taggedObjects(std::string_view tag) const;
    std::vector<Script*> scripts_;
    std::vector<Script*> toStart_;
    /// A script may have become ready to start since StartPending last looked: one was listed,
    /// woken or enabled. Most waiting scripts sit on hidden panels, so the list is not walked
    /// every frame for nothing.
    bool startsDue_ = false;
    std::vector<RoutineHost*> hosts_;
    std::vector<Call> calls_;
    std::vector<Call> dueCalls_;  ///< the calls being run by ResumeRoutinesAndCalls
    std::vector<GameObject*> toRemove_;
    std::vector<DelayedDestroy> delayedDestroys_;
    std::vector<GameObject*> staged_;
    bool staging_ = false;
    bool hostsDirty_ = false;
    bool inPass_ = false;    ///< a step is running over scripts_
    std::vector<ScriptChange> scriptChanges_;
    std::uint64_t changesEpoch_ = 0;
    void recordChange(Script* s, bool listed);
    void restartChanges();
    bool scriptsBlanked_ = false;  ///< a removal left a gap in scripts_
    bool toStartBlanked_ = false;  ///< a removal left a gap in toStart_
    bool unsorted_ = false;  ///< a script of a lower order waits to be moved to its place
    /// Puts scripts_ back in (order, creation) order and renumbers it; never during a pass.
    void sortScripts();
    SceneRoutines sceneRoutines_{*this};
    static inline World* current_ = nullptr;
    World* previous_ = nullptr;
    std::uint64_t lookupVersion_ = 0;
};

template <class T>
T* World::FindObjectOfType() const {
    for (Script* s : scripts_)
        if (s)
            if (auto* t = dynamic_cast<T*>(s); t && s->gameObject().activeInHierarchy()) return t;
    return nullptr;
}

/// The world's scripts of one type in list order, kept by following the world's record of
/// changes: for lookups that ran every frame or on every tap.
template <class T>
class ScriptsOf {
  public:
    const std::vector<T*>& Get(const World& w) {
        const std::vector<World::ScriptChange>& changes = w.scriptChanges();
        if (w.scriptChangesEpoch() != epoch_) {
            epoch_ = w.scriptChangesEpoch();
            scripts_.clear();
            list_.clear();
            w.ForEachScript([this](Script& s) { add(s); });
            seen_ = changes.size();
        }
        for (; seen_ < changes.size(); ++seen_) {
            const World::ScriptChange& c = changes[seen_];
            if (!c.script) continue;  // listed and gone again before this looked
            if (c.listed) {
                add(*c.script);
            } else if (auto it = std::find(scripts_.begin(), scripts_.end(), c.script); it != scripts_.end()) {
                list_.erase(list_.begin() + (it - scripts_.begin()));
                scripts_.erase(it);
            }
        }
        return list_;
    }

  private:
    void add(Script& s) {
        if (T* t = ScriptAs<T>(&s)) {
            scripts_.push_back(&s);
            list_.push_back(t);
        }
    }
    std::uint64_t epoch_ = 0;
    std::size_t seen_ = 0;          ///< changes taken in so far
    std::vector<Script*> scripts_;  ///< list_ as scripts, to match the ones that leave
    std::vector<T*> list_;
};

}  // namespace ef
