#pragma once
/// A scene object: name, tag, active flag, a place in the hierarchy, a placement and scripts.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "platform/objectref.hpp"
#include "platform/transform.hpp"

namespace ef {

class Script;
class UIRect;
class World;

/// dynamic_cast<T*>(s), its answer kept for the last script classes asked about: Get<T> runs
/// many times a frame, and a cast walks the class's bases comparing names. For one class the
/// answer, and where the T sits in the object, never change. Every new script goes past each
/// list of scripts of a class (ScriptsOf), so a T meets most of the game's hundred-odd script
/// classes: 64 sets of two places, spread by a multiplicative hash (the type records lie a few
/// bytes apart, so their low bits alone would crowd a few places); two classes that meet in a
/// set (a hero's renderer and its controller, asked about every frame) both stay.
template <class T, class S>  // S: Script, known only where this is used
T* ScriptAs(S* s) {
    constexpr std::ptrdiff_t kNotT = PTRDIFF_MIN;
    constexpr int kKeptBits = 6;
    struct Kept {
        const std::type_info* type = nullptr;
        std::ptrdiff_t offset = kNotT;
    };
    static Kept kept[1 << kKeptBits][2];
    const std::type_info* type = &typeid(*s);
    const std::size_t i = static_cast<std::size_t>(
        (static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(type)) * 0x9E3779B97F4A7C15ull) >>
        (64 - kKeptBits));
    auto* base = reinterpret_cast<char*>(s);
    Kept* set = kept[i];
    if (set[0].type != type) {
        if (set[1].type == type) {
            std::swap(set[0], set[1]);  // the last one asked about first
        } else {
            T* t = dynamic_cast<T*>(s);
            set[1] = set[0];
            set[0] = {type, t ? reinterpret_cast<char*>(t) - base : kNotT};
            return t;
        }
    }
    return set[0].offset == kNotT ? nullptr : reinterpret_cast<T*>(base + set[0].offset);
}

class GameObject {
  public:
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;
    ~GameObject();

    const std::string& name() const { return name_; }
    void SetName(std::string name);
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag);
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    /// Switching off stops the routines of every script below; switching on wakes scripts that
    /// were never awake.
    void SetActive(bool active);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    GameObject* parent() const { return parent_; }
    /// Whether ancestor is among its parents (at any depth).
    bool isDescendantOf(const GameObject& ancestor) const {
        for (const GameObject* p = parent_; p; p = p->parent_)
            if (p == &ancestor) return true;
        return false;
    }
    const std::vector<GameObject*>& children() const { return children_; }
    int childCount() const { return static_cast<int>(children_.size()); }
    GameObject* child(int i) const;
    /// A direct child by name, or a path of names separated by '/'. nullptr when missing.
    GameObject* FindChild(std::string_view path) const;
    /// Moves this object under another (nullptr: to the root), keeping its world placement.
    void SetParent(GameObject* parent, bool keepWorldPlacement = true);
    /// Path of names from the scene root, e.g. "Canvas/HealthBar".
    std::string path() const;

    /// Adds a script; the object owns it. Scripts of active objects are woken at once.
    Script* AddScript(std::unique_ptr<Script> script);
    template <class T, class... Args>
    T* AddComponent(Args&&... args);  // defined in script.hpp, which knows Script
    /// The first script of type T (or derived from it), or nullptr.
    template <class T>
    T* Get() const {
        if constexpr (std::is_same_v<T, UIRect>) {
            // Asked for many times a frame by the layout. Scripts are only ever added, so the
            // first one found stays the first; only the scripts added since are looked at.
            for (; !uiRect_ && uiRectSeen_ < scripts_.size(); ++uiRectSeen_)
                uiRect_ = ScriptAs<UIRect>(scripts_[uiRectSeen_].get());
            return uiRect_;
        } else {
            for (auto& s : scripts_)
                if (auto* t = ScriptAs<T>(s.get())) return t;
            return nullptr;
        }
    }
    /// Searches this object and then its children, depth first.
    template <class T>
    T* GetInChildren() const {
        if (T* t = Get<T>()) return t;
        for (GameObject* c : children_)
            if (T* t = c->GetInChildren<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Script>>& scripts() const { return scripts_; }

    ObjectRef ref() const { return ObjectRef(this); }
    World& world() const { return world_; }
    /// Marked for removal at the end of this frame (or later, when delayed).
    bool pendingDestroy() const { return pendingDestroy_; }
    /// Kept across scene loads (with its children).
    bool keptAcrossLoads() const;

  private:
    friend class World;
    friend class ObjectRef;
    GameObject(World& world, std::uint32_t slot, std::string name);
    /// The one place the parent is set: the object's and its transform's link together.
    void linkParent(GameObject* parent) {
        parent_ = parent;
        transform_.parent_ = parent ? &parent->transform_ : nullptr;
    }

    World& world_;
    std::uint32_t slot_;
    std::string name_;
    std::string tag_ = "Untagged";
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool pendingDestroy_ = false;
    bool kept_ = false;
    bool staged_ = false;
    Transform transform_{*this};
    GameObject* parent_ = nullptr;
    std::vector<GameObject*> children_;
    std::vector<std::unique_ptr<Script>> scripts_;
    mutable UIRect* uiRect_ = nullptr;   ///< the first UIRect, once found
    mutable std::size_t uiRectSeen_ = 0;  ///< scripts looked at for it
};

template <class T>
Ref<T>::Ref(T* c) : obj_(c ? &c->gameObject() : nullptr), ptr_(c) {}

}  // namespace ef
