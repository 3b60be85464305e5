#pragma once
/// How a script describes its scene fields and actions, once, for the loader, the scene checker
/// and the debug dump alike:
///
///     void Describe(Describer& d) override {
///         d.field("speed", speed);
///         d.field("healthbar", healthbar);   // Ref<Image>: a path to an object in the scene
///         d.action("Jump", [this] { Jump(); });
///         d.action("AllowMovement", [this](bool left) { AllowMovement(left); });
///     }
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/fieldcodec.hpp"

namespace ef {

using Json = nlohmann::json;

/// One described field, with its type erased.
struct FieldAccess {
    const char* name;
    const char* kind;  ///< type name for messages and the dump
    void* member;
    bool (*read)(const Json&, void*, LoadContext&);
    Json (*write)(const void*);
};

/// An action that scene data can bind to (a button, an animation event, a delayed call).
/// The argument is the bound value (null when none).
using ActionFn = std::function<void(const Json& arg)>;

class Describer {
public:
    virtual ~Describer() = default;

    template <class T>
    void field(const char* name, T& member) {
        visitField(FieldAccess{name, FieldCodec<T>::kind(), &member,
                               [](const Json& j, void* m, LoadContext& c) {
                                   return FieldCodec<T>::read(j, *static_cast<T*>(m), c);
                               },
                               [](const void* m) { return FieldCodec<T>::write(*static_cast<const T*>(m)); }});
    }

    void action(const char* name, std::function<void()> fn) {
        visitAction(name, [fn = std::move(fn)](const Json&) { fn(); });
    }
    template <class Arg>
    void action(const char* name, std::function<void(Arg)> fn) {
        visitAction(name, [fn = std::move(fn)](const Json& j) { fn(j.get<std::decay_t<Arg>>()); });
    }
    template <class F>
        requires(!std::is_invocable_v<F>)
    void action(const char* name, F fn) {
        action(name, std::function(std::move(fn)));
    }

protected:
    virtual void visitField(const FieldAccess&) {}
    virtual void visitAction(const char*, ActionFn) {}
};

}  // namespace ef
