#pragma once
/// Maps the integer user data of Box2D bodies and fixtures back to what they stand for (object
/// references, never raw pointers). A key holds a slot index and the slot's generation, so the
/// key of a removed entry never finds a newer one.
#include <cstdint>
#include <vector>

namespace ef {

template <class T>
class KeyTable {
public:
    /// A new key for value; never 0, so 0 can mean "no key".
    std::uintptr_t Add(T value) {
        std::uint32_t i;
        if (!free_.empty()) {
            i = free_.back();
            free_.pop_back();
        } else {
            i = static_cast<std::uint32_t>(slots_.size());
            slots_.push_back({});
        }
        Slot& s = slots_[i];
        s.value = std::move(value);
        s.used = true;
        return static_cast<std::uintptr_t>((std::uint64_t(s.gen) << 32) | i);
    }

    void Remove(std::uintptr_t key) {
        if (!Find(key)) return;
        Slot& s = slots_[index(key)];
        s.used = false;
        s.value = T{};
        ++s.gen;
        free_.push_back(index(key));
    }

    /// The value stored under key, or nullptr when the key was removed (or is 0).
    const T* Find(std::uintptr_t key) const {
        std::uint32_t i = index(key);
        if (i >= slots_.size()) return nullptr;
        const Slot& s = slots_[i];
        return s.used && s.gen == std::uint32_t(std::uint64_t(key) >> 32) ? &s.value : nullptr;
    }

private:
    struct Slot {
        T value{};
        std::uint32_t gen = 1;
        bool used = false;
    };
    static std::uint32_t index(std::uintptr_t key) { return std::uint32_t(key & 0xffffffffu); }
    std::vector<Slot> slots_;
    std::vector<std::uint32_t> free_;
};

}  // namespace ef
