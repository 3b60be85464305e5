#pragma once
/// Handles to scene objects that notice when their object is gone.
#include <cstdint>

namespace ef {

class GameObject;

/// One of a world's object slots: the object in it and the slot's generation (0 while free).
struct ObjectSlot {
    GameObject* obj = nullptr;
    std::uint32_t gen = 0;
};

/// A reference to a scene object: an index into the world's object slots plus the generation of
/// the slot, so a destroyed object never comes back through an old handle. None by default.
class ObjectRef {
public:
    ObjectRef() = default;
    ObjectRef(const GameObject* obj);  // NOLINT: a reference is naturally made from an object

    /// The object in the current world, or nullptr when none or destroyed. Inline: every
    /// reference followed goes through here, many times a frame.
    GameObject* get() const {
        return index_ < slotCount_ && slots_[index_].gen == gen_ ? slots_[index_].obj : nullptr;
    }
    GameObject* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const ObjectRef&) const = default;

    std::uint32_t index() const { return index_; }
    std::uint32_t generation() const { return gen_; }

private:
    friend class World;
    ObjectRef(std::uint32_t index, std::uint32_t gen) : index_(index), gen_(gen) {}
    std::uint32_t index_ = UINT32_MAX;
    std::uint32_t gen_ = 0;
    /// The current world's slots, kept up to date by the world.
    static inline const ObjectSlot* slots_ = nullptr;
    static inline std::uint32_t slotCount_ = 0;
};

/// A reference to a component of type T on some scene object; none once that object is gone.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(T* c);  // NOLINT: see ObjectRef

    T* get() const { return obj_ ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }
    GameObject* object() const { return obj_.get(); }

private:
    ObjectRef obj_;
    T* ptr_ = nullptr;
};

}  // namespace ef
