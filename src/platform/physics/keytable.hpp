#pragma once
/// Maps the integer user data of Box2D bodies and fixtures back to what they stand for (object
/// references, never raw pointers). A key holds a slot index and the slot's generation, so the
/// key of a removed entry never finds a newer one. The user data is pointer-sized, so the key
/// is too: on 32-bit targets (the browser build) both halves share 32 bits.
#include <climits>
#include <cstdint>
#include <vector>

namespace ef {

template <class T, class Key = std::uintptr_t>
class KeyTable {
public:
    /// Low bits of a key: the slot index; the rest: the slot's generation.
    static constexpr int kIndexBits = sizeof(Key) >= 8 ? 32 : 20;
    static constexpr int kGenBits = int(sizeof(Key) * CHAR_BIT) - kIndexBits;
    static constexpr std::uint64_t kMaxSlots = std::uint64_t(1) << kIndexBits;

    /// A new key for value; never 0, so 0 can mean "no key". 0 only when kMaxSlots entries are
    /// held at once.
    Key Add(T value) {
        std::uint32_t i;
        if (!free_.empty()) {
            i = free_.back();
            free_.pop_back();
        } else if (slots_.size() < kMaxSlots) {
            i = static_cast<std::uint32_t>(slots_.size());
            slots_.push_back({});
        } else {
            return 0;
        }
        Slot& s = slots_[i];
        s.value = std::move(value);
        s.used = true;
        return static_cast<Key>((std::uint64_t(s.gen) << kIndexBits) | i);
    }

    void Remove(Key key) {
        if (!Find(key)) return;
        Slot& s = slots_[index(key)];
        s.used = false;
        s.value = T{};
        // The generation wraps within its bits; 0 is skipped so that no key is ever 0.
        s.gen = (s.gen + 1) & kGenMask;
        if (s.gen == 0) s.gen = 1;
        free_.push_back(index(key));
    }

    /// The value stored under key, or nullptr when the key was removed (or is 0).
    const T* Find(Key key) const {
        std::uint32_t i = index(key);
        if (i >= slots_.size()) return nullptr;
        const Slot& s = slots_[i];
        return s.used && s.gen == std::uint32_t(std::uint64_t(key) >> kIndexBits) ? &s.value : nullptr;
    }

private:
    static constexpr std::uint64_t kGenMask = (std::uint64_t(1) << kGenBits) - 1;
    static constexpr std::uint64_t kIndexMask = kMaxSlots - 1;

    struct Slot {
        T value{};
        std::uint32_t gen = 1;
        bool used = false;
    };
    static std::uint32_t index(Key key) { return std::uint32_t(std::uint64_t(key) & kIndexMask); }
    std::vector<Slot> slots_;
    std::vector<std::uint32_t> free_;
};

}  // namespace ef
