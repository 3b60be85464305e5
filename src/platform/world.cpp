#include "platform/world.hpp"

#include <algorithm>

#include "platform/log.hpp"
#include "platform/script.hpp"
#include "platform/time.hpp"
#include "platform/vectors.hpp"

namespace ef {
namespace {
/// Generations come from one counter for the whole process, so a reference kept from an earlier
/// world never matches an object of a later one that happens to sit in the same slot.
std::uint32_t lastGeneration = 0;

/// Likewise the epochs of the record of script changes, so a follower of an earlier world
/// always scans a later one afresh.
std::uint64_t lastChangesEpoch = 0;

std::uint32_t nextGeneration() {
    if (++lastGeneration == 0) ++lastGeneration;  // 0 is never a live generation
    return lastGeneration;
}

}  // namespace

World::World() : previous_(current_) {
    current_ = this;
    publishSlots();
    restartChanges();
}

void World::recordChange(Script* s, bool listed) {
    // Long enough for a frame's spawns and removals; a scene load starts it afresh.
    constexpr std::size_t kMaxChanges = 4096;
    if (scriptChanges_.size() >= kMaxChanges) restartChanges();
    ++lookupVersion_;
    if (listed) s->changeIndex_ = scriptChanges_.size();
    scriptChanges_.push_back({s, listed});
}

void World::restartChanges() {
    scriptChanges_.clear();
    ++lookupVersion_;
    changesEpoch_ = ++lastChangesEpoch;
}

World::~World() {
    // Children go with their roots; kept objects too: the world itself is ending.
    staging_ = false;
    for (GameObject* o : staged_) o->staged_ = false;
    staged_.clear();
    std::vector<GameObject*> roots = rootOrder_;
    for (GameObject* r : roots) remove(r);
    sceneRoutines_.StopAllRoutines();
    for (ObjectSlot& s : slots_) delete s.obj;  // none left: every root went above
    if (current_ == this) {
        current_ = previous_;
        if (current_) {
            current_->publishSlots();
        } else {
            ObjectRef::slots_ = nullptr;
            ObjectRef::slotCount_ = 0;
        }
    }
}

void World::publishSlots() const {
    if (current_ != this) return;
    ObjectRef::slots_ = slots_.data();
    ObjectRef::slotCount_ = static_cast<std::uint32_t>(slots_.size());
}

GameObject* World::CreateObject(std::string name, GameObject* parent) {
    std::uint32_t slot;
    if (!freeSlots_.empty()) {
        slot = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(slots_.size());
        slots_.push_back({});
        publishSlots();
    }
    slots_[slot].gen = nextGeneration();
    slots_[slot].obj = new GameObject(*this, slot, std::move(name));
    GameObject* o = slots_[slot].obj;
    ++liveObjects_;
    o->linkParent(parent);
    siblingsOf(o).push_back(o);
    if (staging_) {
        o->staged_ = true;
        staged_.push_back(o);
    } else {
        indexObject(o);
        o->activeInHierarchy_ = o->activeSelf_ && (!parent || parent->activeInHierarchy_);
    }
    return o;
}

std::vector<GameObject*>& World::siblingsOf(GameObject* o) {
    return o->parent_ ? o->parent_->children_ : rootOrder_;
}

void World::freeSlot(GameObject* o) {
    std::uint32_t index = o->slot_;
    GameObject* gone = slots_[index].obj;
    slots_[index] = {};
    delete gone;
    freeSlots_.push_back(index);
    --liveObjects_;
}

void World::indexObject(GameObject* o) {
    ++lookupVersion_;
    byName_[o->name_].push_back(o);
    byTag_[o->tag_].push_back(o);
}

void World::unindexObject(GameObject* o) {
    ++lookupVersion_;
    for (std::vector<GameObject*>* v : {&byName_[o->name_], &byTag_[o->tag_]}) {
        EraseOne(*v, o);
        GiveBackSpare(*v);
    }
}

void World::retag(GameObject* o, const std::string& oldTag) {
    if (o->staged_) return;
    ++lookupVersion_;
    EraseOne(byTag_[oldTag], o);
    byTag_[o->tag_].push_back(o);
}

void World::rename(GameObject* o, const std::string& oldName) {
    if (o->staged_) return;
    ++lookupVersion_;
    EraseOne(byName_[oldName], o);
    byName_[o->name_].push_back(o);
}

void World::addScript(GameObject* o, Script* s) {
    if (o->staged_) return;  // registered on commit
    listScript(s);
    if (o->activeInHierarchy_) wake(*s);
}

void World::listScript(Script* s) {
    s->order_ = s->executionOrder();
    // Nearly every script has the default order and simply goes last; one of a lower order is
    // moved to its place as soon as no step is walking the list.
    if (!scripts_.empty() && scripts_.back() && scripts_.back()->order_ > s->order_)
        unsorted_ = true;
    s->listIndex_ = scripts_.size();
    scripts_.push_back(s);
    recordChange(s, true);
    toStart_.push_back(s);
    startsDue_ = true;
    if (unsorted_ && !inPass_) sortScripts();
}

void World::sortScripts() {
    unsorted_ = false;
    scriptsBlanked_ = false;
    scripts_.erase(std::remove(scripts_.begin(), scripts_.end(), nullptr), scripts_.end());
    std::stable_sort(scripts_.begin(), scripts_.end(),
                     [](const Script* a, const Script* b) { return a->order_ < b->order_; });
    restartChanges();  // the order changed: whoever follows the list takes it afresh
    for (std::size_t i = 0; i < scripts_.size(); ++i) scripts_[i]->listIndex_ = i;
}

void World::wake(Script& s) {
    startsDue_ = true;
    if (!s.awake_) {
        s.awake_ = true;
        s.Awake();
    }
    if (s.enabled_ && !s.onEnableCalled_ && s.owner_->activeInHierarchy_) {
        s.onEnableCalled_ = true;
        s.OnEnable();
    }
}

void World::BeginStaging() { staging_ = true; }

void World::CommitStaging() {
    staging_ = false;
    std::vector<GameObject*> staged = std::move(staged_);
    staged_.clear();
    for (GameObject* o : staged) {
        o->staged_ = false;
        indexObject(o);
    }
    for (GameObject* o : staged)
        o->activeInHierarchy_ = o->activeSelf_ && (!o->parent_ || o->parent_->activeInHierarchy_);
    // The list keeps still while the new scripts are listed and woken (by index, below).
    const bool outer = !inPass_;
    inPass_ = true;
    const std::size_t first = scripts_.size();
    for (GameObject* o : staged)
        for (auto& s : o->scripts_) listScript(s.get());
    // Woken from the world's list: an Awake may remove a later object at once, which blanks its
    // scripts there.
    const std::size_t end = scripts_.size();
    for (std::size_t i = first; i < end; ++i) {
        Script* s = scripts_[i];
        if (s && s->owner_->activeInHierarchy_ && !s->owner_->pendingDestroy_) wake(*s);
    }
    if (outer) inPass_ = false;
    if (outer && unsorted_) sortScripts();
}

void World::DiscardStaging() {
    staging_ = false;
    std::vector<GameObject*> staged = std::move(staged_);
    staged_.clear();
    // Children first, so no parent is freed under a child.
    for (auto it = staged.rbegin(); it != staged.rend(); ++it) {
        GameObject* o = *it;
        EraseOne(siblingsOf(o), o);
        o->children_.clear();
        freeSlot(o);
    }
}

void World::applyActive(GameObject* o) {
    bool parentActive = !o->parent_ || o->parent_->activeInHierarchy_;
    bool now = o->activeSelf_ && parentActive && !o->staged_;
    if (now != o->activeInHierarchy_) {
        ++lookupVersion_;
        o->activeInHierarchy_ = now;
        for (std::size_t i = 0; i < o->scripts_.size(); ++i) {
            Script& s = *o->scripts_[i];
            if (now) {
                wake(s);
            } else {
                s.StopAllRoutines();
                if (s.onEnableCalled_) {
                    s.onEnableCalled_ = false;
                    s.OnDisable();
                }
            }
        }
    }
    for (std::size_t i = 0; i < o->children_.size(); ++i) applyActive(o->children_[i]);
}

void World::Destroy(GameObject* obj, float delaySeconds) {
    if (!obj) return;
    if (delaySeconds > 0) {
        delayedDestroys_.push_back({obj->ref(), Time::time() + delaySeconds});
        return;
    }
    markDestroyed(obj);
}

void World::markDestroyed(GameObject* obj) {
    if (obj->pendingDestroy_) return;
    obj->pendingDestroy_ = true;
    toRemove_.push_back(obj);
}

bool World::anyRoutineResuming(const GameObject* o) const {
    for (auto& s : o->scripts_)
        if (s->resuming_ > 0) return true;
    for (GameObject* c : o->children_)
        if (anyRoutineResuming(c)) return true;
    return false;
}

void World::DestroyNow(GameObject* obj) {
    if (!obj) return;
    if (anyRoutineResuming(obj)) return markDestroyed(obj);
    remove(obj);
}

void World::remove(GameObject* o) {
    // Children first: a script's OnDestroy may still look at its parent.
    while (!o->children_.empty()) remove(o->children_.back());
    for (auto& s : o->scripts_) {
        s->StopAllRoutines();
        CancelCalls(s.get());
        if (s->onEnableCalled_) {
            s->onEnableCalled_ = false;
            s->OnDisable();
        }
        if (s->awake_) s->OnDestroy();
    }
    for (auto& s : o->scripts_) {
        for (unsigned k = 0; k < kSteps; ++k)
            if (s->stepIndex_[k] < stepScripts_[k].size() && stepScripts_[k][s->stepIndex_[k]] == s.get()) {
                stepScripts_[k][s->stepIndex_[k]] = nullptr;
                ++stepListHoles_;
            }
        if (s->listIndex_ < scripts_.size() && scripts_[s->listIndex_] == s.get()) {
            scripts_[s->listIndex_] = nullptr;
            scriptsBlanked_ = true;
            if (const std::size_t i = s->changeIndex_;
                i < scriptChanges_.size() && scriptChanges_[i].script == s.get() && scriptChanges_[i].listed)
                scriptChanges_[i].script = nullptr;
            recordChange(s.get(), false);
        }
        if (!s->started_) {
            std::replace(toStart_.begin(), toStart_.end(), s.get(), static_cast<Script*>(nullptr));
            toStartBlanked_ = true;
        }
    }
    if (!o->staged_) unindexObject(o);
    EraseOne(siblingsOf(o), o);
    std::replace(toRemove_.begin(), toRemove_.end(), o, static_cast<GameObject*>(nullptr));
    freeSlot(o);
}

void World::DontDestroyOnLoad(GameObject* obj) {
    if (!obj) return;
    if (obj->parent_) obj->SetParent(nullptr);  // only roots can be kept
    obj->kept_ = true;
}

GameObject* World::Find(std::string_view nameOrPath) const {
    auto slash = nameOrPath.find('/');
    std::string_view first = nameOrPath.substr(0, slash);
    auto it = byName_.find(first);
    if (it == byName_.end()) return nullptr;
    for (GameObject* o : it->second) {
        if (slash == std::string_view::npos) {
            if (o->activeInHierarchy_) return o;
            continue;
        }
        if (o->parent_) continue;  // a path starts at a root
        GameObject* c = o->FindChild(nameOrPath.substr(slash + 1));
        if (c && c->activeInHierarchy_) return c;
    }
    return nullptr;
}

GameObject* World::FindWithTag(std::string_view tag) const {
    auto it = byTag_.find(tag);
    if (it == byTag_.end()) return nullptr;
    for (GameObject* o : it->second)
        if (o->activeInHierarchy_) return o;
    return nullptr;
}

std::vector<GameObject*> World::FindAllWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    auto it = byTag_.find(tag);
    if (it == byTag_.end()) return out;
    out.reserve(it->second.size());  // one allocation, not one per doubling
    for (GameObject* o : it->second)
        if (o->activeInHierarchy_) out.push_back(o);
    return out;
}

const std::vector<GameObject*>& World::taggedObjects(std::string_view tag) const {
    static const std::vector<GameObject*> none;
    auto it = byTag_.find(tag);
    return it == byTag_.end() ? none : it->second;
}

std::vector<GameObject*> World::roots() const {
    std::vector<GameObject*> out;
    for (GameObject* o : rootOrder_)
        if (!o->staged_) out.push_back(o);
    return out;
}

void World::ScheduleCall(Script* script, std::string action, float delaySeconds) {
    calls_.push_back({script->gameObject().ref(), script, std::move(action),
                      Time::time() + delaySeconds, Time::frameCount() + 1});
}

void World::CancelCalls(Script* script) {
    for (auto& c : calls_)
        if (c.script == script) c.script = nullptr;
    // Also those due in the batch now running: a call may cancel its script's others.
    for (auto& c : dueCalls_)
        if (c.script == script) c.script = nullptr;
}

void World::UnloadScene() {
    std::vector<GameObject*> roots = rootOrder_;
    for (GameObject* r : roots)
        if (!r->kept_ && !r->staged_) remove(r);
    sceneRoutines_.StopAllRoutines();
    delayedDestroys_.erase(std::remove_if(delayedDestroys_.begin(), delayedDestroys_.end(),
                                          [](const DelayedDestroy& d) { return !d.obj; }),
                           delayedDestroys_.end());
}

void World::unlistRoutineHost(RoutineHost* h) {
    std::replace(hosts_.begin(), hosts_.end(), h, static_cast<RoutineHost*>(nullptr));
    hostsDirty_ = true;
}

void World::StartPending() {
    // In place, so a Start that removes an object at once blanks its waiting scripts here too.
    // Scripts listed during this loop start next frame, after their own creation frame's steps.
    if (!startsDue_) return;
    startsDue_ = false;
    const std::size_t n = toStart_.size();
    std::size_t waiting = 0;
    for (std::size_t i = 0; i < n; ++i) {
        Script* s = toStart_[i];
        if (!s) continue;
        if (!s->awake_ || !s->enabled_ || !s->owner_->activeInHierarchy_) {
            toStart_[waiting++] = s;  // starts when it is first active and enabled
            continue;
        }
        s->started_ = true;
        s->Start();
    }
    toStart_.erase(toStart_.begin() + static_cast<std::ptrdiff_t>(waiting),
                   toStart_.begin() + static_cast<std::ptrdiff_t>(n));
}

void World::updateStepLists() {
    std::size_t listed = 0;
    for (const auto& list : stepScripts_) listed += list.size();
    const bool afresh =
        stepListsEpoch_ != changesEpoch_ || stepListsStale_ || stepListHoles_ * 2 > listed;
    auto take = [this](Script* s) {
        for (unsigned k = 0; k < kSteps; ++k) {
            if (s->noStep_ & (1u << k)) continue;
            s->stepIndex_[k] = static_cast<std::uint32_t>(stepScripts_[k].size());
            stepScripts_[k].push_back(s);
        }
    };
    if (afresh) {
        for (auto& list : stepScripts_) list.clear();
        stepListsStale_ = false;
        stepListHoles_ = 0;
        for (Script* s : scripts_)
            if (s) take(s);
    } else {
        for (std::size_t i = stepListsSeen_; i < scriptChanges_.size(); ++i)
            if (const ScriptChange& c = scriptChanges_[i]; c.listed && c.script) take(c.script);
    }
    stepListsEpoch_ = changesEpoch_;
    stepListsSeen_ = scriptChanges_.size();
}

template <class F>
void World::runStep(unsigned k, F&& step) {
    // Each step walks its own list: the scripts, in list order, not yet found to lack it.
    // Scripts added during the pass wait for the next frame: they have not started yet.
    const bool outer = !inPass_;
    if (outer && (stepListsEpoch_ != changesEpoch_ || stepListsSeen_ != scriptChanges_.size() ||
                  stepListsStale_))
        updateStepLists();
    std::vector<Script*>& list = stepScripts_[k];
    const unsigned char skip = static_cast<unsigned char>(1u << k);
    const std::size_t n = list.size();
    inPass_ = true;
    for (std::size_t i = 0; i < n; ++i) {
        Script* s = list[i];
        if (!s || (s->noStep_ & skip) || !s->started_ || !s->enabled_ || !s->owner_->activeInHierarchy_)
            continue;
        step(*s);
        // Blanked when the step removed it; marked when the step was the default one.
        if (list[i] == s && (s->noStep_ & skip)) stepListsStale_ = true;
    }
    if (outer) inPass_ = false;
    if (outer && unsorted_) sortScripts();
}

void World::FixedUpdateAll() {
    runStep(0, [](Script& s) { s.FixedUpdate(); });
}
void World::UpdateAll() {
    runStep(1, [](Script& s) { s.Update(); });
}
void World::LateUpdateAll() {
    runStep(2, [](Script& s) { s.LateUpdate(); });
}

void World::ResumeRoutinesAndCalls() {
    const std::size_t n = hosts_.size();
    for (std::size_t i = 0; i < n; ++i)
        if (RoutineHost* h = hosts_[i]) h->ResumeDue();
    if (hostsDirty_) {
        hosts_.erase(std::remove(hosts_.begin(), hosts_.end(), nullptr), hosts_.end());
        hostsDirty_ = false;
    }

    const double now = Time::time() + 1e-6;
    const long frame = Time::frameCount();
    auto keep = std::stable_partition(calls_.begin(), calls_.end(), [&](const Call& c) {
        return c.script && (c.at > now || c.frame > frame);
    });
    dueCalls_.assign(std::make_move_iterator(keep), std::make_move_iterator(calls_.end()));
    calls_.erase(keep, calls_.end());
    // By index and copied out: a call may schedule or cancel others while this runs.
    for (std::size_t i = 0; i < dueCalls_.size(); ++i) {
        Call c = dueCalls_[i];
        if (c.script && c.obj) c.script->CallAction(c.action);
    }
    dueCalls_.clear();
}

void World::RemoveDestroyed() {
    const double now = Time::time() + 1e-6;
    for (auto& d : delayedDestroys_)
        if (d.at <= now)
            if (GameObject* o = d.obj.get()) markDestroyed(o);
    delayedDestroys_.erase(
        std::remove_if(delayedDestroys_.begin(), delayedDestroys_.end(),
                       [&](const DelayedDestroy& d) { return !d.obj || d.at <= now; }),
        delayedDestroys_.end());
    const bool removing = !toRemove_.empty();
    // OnDestroy may destroy more objects; they go in the same pass.
    for (std::size_t i = 0; i < toRemove_.size(); ++i)
        if (GameObject* o = toRemove_[i]) remove(o);
    toRemove_.clear();
    // Compacted and renumbered only after a removal blanked places in the lists.
    if (unsorted_) {
        sortScripts();
    } else if (scriptsBlanked_) {
        scripts_.erase(std::remove(scripts_.begin(), scripts_.end(), nullptr), scripts_.end());
        for (std::size_t i = 0; i < scripts_.size(); ++i) scripts_[i]->listIndex_ = i;
    }
    scriptsBlanked_ = false;
    if (toStartBlanked_)
        toStart_.erase(std::remove(toStart_.begin(), toStart_.end(), nullptr), toStart_.end());
    toStartBlanked_ = false;
    if (!removing) return;
    // After a crowd has gone, its room in the lists goes too.
    GiveBackSpare(scripts_);
    GiveBackSpare(delayedDestroys_);
    GiveBackSpare(rootOrder_);
    for (std::vector<Script*>& list : stepScripts_) GiveBackSpare(list);
}

}  // namespace ef
