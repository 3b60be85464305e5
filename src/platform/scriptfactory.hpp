#pragma once
/// Makes scripts and engine components by their registered type name, as scene data names them.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/script.hpp"
#include "platform/sharedvalues.hpp"

namespace ef {

class Script;

class ScriptFactory {
  public:
    using Maker = std::function<std::unique_ptr<Script>()>;

    /// Registers a type; a name already taken is refused with an error line and false.
    static bool Register(const std::string& name, Maker maker);
    /// Also records T's process-wide values when it lists them (see SharedValues).
    template <class T>
    static bool Register(const std::string& name) {
        if constexpr (requires(SharedValues & v) { T::ListShared(v); })
            SharedValues::Register(&T::ListShared);
        return Register(name, [] { return std::unique_ptr<Script>(Script::Make<T>()); });
    }
    /// A new script of that type, or nullptr with error filled in; never nullptr without one.
    static std::unique_ptr<Script> Create(std::string_view name, std::string& error);
    static bool Has(std::string_view name);
    static std::vector<std::string> Names();
};

}  // namespace ef
