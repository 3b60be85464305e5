#pragma once
/// Process-wide values: the static members through which scripts share state. Each owner names
/// them once in a static `ListShared`:
///
///     static inline int gemsval = 0;
///     static void ListShared(ef::SharedValues& v) { v(gemsval, gems); }
///
/// Registering a script type that has one (ScriptFactory::Register) records the values as they
/// are then, at process start, as their start values; ResetAll puts every one back, so tests can
/// begin each case from a fresh process's state without a hand-kept list.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace ef {

class SharedValues {
  public:
    using Lister = void (*)(SharedValues&);

    template <class... T>
    void operator()(T&... values) {
        (add(values), ...);
    }

    /// Records the values an owner lists; an owner registered twice is recorded once.
    static void Register(Lister list);
    /// Every registered value back to its start value.
    static void ResetAll();

    /// The bytes of every registered number, flag and enum, in registration order: what a
    /// replay restores at its start and digests as it goes (references and texts are left out).
    static std::string Snapshot();
    /// Puts a Snapshot back; false (nothing changed) when it does not fit the registered values.
    static bool Restore(std::string_view bytes);

  private:
    SharedValues() = default;
    template <class T>
    void add(T& value) {
        restorers_.push_back([&value, start = value] { value = start; });
        if constexpr (std::is_arithmetic_v<T> || std::is_enum_v<T>) plain_.push_back({&value, sizeof(T)});
    }
    struct Plain {
        void* at;
        std::size_t size;
    };
    std::vector<std::function<void()>> restorers_;
    std::vector<Plain> plain_;
};

}  // namespace ef
