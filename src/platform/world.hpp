#pragma once
/// Every scene object of the running game, its indexes by name and tag, the scripts in creation
/// order, delayed calls, routines owned by the scene, and end-of-frame removal.
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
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
    /// Inline: every reference followed goes through here, many times a frame.
    GameObject* Resolve(const ObjectRef& ref) const {
        if (ref.index_ >= slots_.size()) return nullptr;
        const Slot& s = slots_[ref.index_];
        return s.gen == ref.gen_ ? s.obj.get() : nullptr;
    }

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
    /// Changes whenever a script joins, leaves or moves in the list; never repeats, also across
    /// worlds, so a list built from the scripts stays right while it is the same.
    std::uint64_t scriptListVersion() const { return scriptListVersion_; }

  private:
    friend class GameObject;
    friend class RoutineHost;
    friend class ObjectRef;
    friend class Script;
    struct Slot {
        std::unique_ptr<GameObject> obj;
        std::uint32_t gen = 0;  ///< 0 while free
    };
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
    std::uint64_t stepListsVersion_ = 0;  ///< the script list they were brought up to date with
    bool stepListsStale_ = true;          ///< a script was found to lack a step
    /// Spawns only add scripts at the end, so the step lists take them on at their ends; they
    /// are built afresh only when the order changed, a script lacked a step, or removals left
    /// them half holes.
    std::vector<Script*> notInStepLists_;  ///< listed since, in list order (removed ones blanked)
    bool stepOrderChanged_ = true;
    std::size_t stepListHoles_ = 0;
    void updateStepLists();

    std::vector<Slot> slots_;
    std::vector<std::uint32_t> freeSlots_;
    int liveObjects_ = 0;
    std::vector<GameObject*> rootOrder_;
    std::unordered_map<std::string, std::vector<GameObject*>> byName_;
    std::unordered_map<std::string, std::vector<GameObject*>> byTag_;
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
    std::uint64_t scriptListVersion_ = 0;
    void scriptListChanged();
    bool scriptsBlanked_ = false;  ///< a removal left a gap in scripts_
    bool toStartBlanked_ = false;  ///< a removal left a gap in toStart_
    bool unsorted_ = false;  ///< a script of a lower order waits to be moved to its place
    /// Puts scripts_ back in (order, creation) order and renumbers it; never during a pass.
    void sortScripts();
    SceneRoutines sceneRoutines_{*this};
    static inline World* current_ = nullptr;
    World* previous_ = nullptr;
};

template <class T>
T* World::FindObjectOfType() const {
    for (Script* s : scripts_)
        if (s)
            if (auto* t = dynamic_cast<T*>(s); t && s->gameObject().activeInHierarchy()) return t;
    return nullptr;
}

/// The world's scripts of one type in list order, found by one scan and kept until the list
/// changes: for lookups that ran every frame or on every tap. The scan asks once per script
/// class whether it is a T (a cast compares type names), not once per script.
template <class T>
class ScriptsOf {
  public:
    const std::vector<T*>& Get(const World& w) {
        if (w.scriptListVersion() != version_) {
            version_ = w.scriptListVersion();
            list_.clear();
            w.ForEachScript([this](Script& s) {
                auto [it, added] = isT_.try_emplace(&typeid(s), false);
                if (added) it->second = dynamic_cast<T*>(&s) != nullptr;
                if (it->second) list_.push_back(dynamic_cast<T*>(&s));
            });
        }
        return list_;
    }

  private:
    std::uint64_t version_ = 0;
    std::vector<T*> list_;
    std::unordered_map<const std::type_info*, bool> isT_;
};

}  // namespace ef
