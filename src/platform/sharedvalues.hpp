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
#include <functional>
#include <vector>

namespace ef {

class SharedValues {
  public:
    using Lister = void (*)(SharedValues&);

    template <class... T>
    void operator()(T&... values) {
        (restorers_.push_back([&values, start = values] { values = start; }), ...);
    }

    /// Records the values an owner lists; an owner registered twice is recorded once.
    static void Register(Lister list);
    /// Every registered value back to its start value.
    static void ResetAll();

  private:
    SharedValues() = default;
    std::vector<std::function<void()>> restorers_;
};

}  // namespace ef
