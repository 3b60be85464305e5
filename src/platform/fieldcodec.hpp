#pragma once
/// Reading and writing one scene field of a given C++ type from and to JSON.
#include <cmath>
#include <concepts>
#include <functional>
#include <initializer_list>
#include <limits>
#include <string_view>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "platform/gameobject.hpp"
#include "platform/math.hpp"
#include "platform/templateref.hpp"

namespace ef {

class Describer;

/// What the scene loader knows while it reads one script: where it is (for messages), the
/// references it must still resolve once every object exists, and where templates come from.
class LoadContext {
  public:
    /// A reference waiting for its object; bind returns an error text, or "" when it fits.
    struct Pending {
        std::string path;
        std::function<std::string(GameObject*)> bind;
        std::string where;
        const void* member;  ///< the script's field the reference belongs to (also for a list element)
    };

    std::string file;
    std::string objectPath;
    /// The templates the object comes from when they are placed in this file ("hud > panel").
    std::string templates;
    std::string field;
    std::vector<std::string> errors;
    std::vector<Pending> pending;
    /// The script field being read; nested records and list elements belong to it.
    const void* member = nullptr;
    /// While an override is read: references still waiting here for a field it sets are
    /// dropped first, for the override replaces what the template gave the field.
    std::vector<Pending>* overridden = nullptr;

    /// Records an error naming file, object and field.
    void error(const std::string& what);
    std::string where() const;
    void defer(const std::string& path, std::function<std::string(GameObject*)> bind);
};

template <class T>
concept Describable = requires(T& t, Describer& d) {
    t.Describe(d);
};

/// Reads the fields describe() declares from a JSON object; keys that no field takes are errors,
/// except the reserved ones.
bool ReadDescribed(const nlohmann::json& j, const std::function<void(Describer&)>& describe,
                   LoadContext& c, std::initializer_list<std::string_view> reserved = {});
nlohmann::json WriteDescribed(const std::function<void(Describer&)>& describe);
/// Resolves a template by name through the loader's library; none and an error when unknown.
TemplateRef LookUpTemplate(const std::string& name, LoadContext& c);

/// A JSON number as a float. Past the float range it would become infinity, which physics and
/// layout cannot take: that is a scene-data error.
bool ReadFloat(const nlohmann::json& number, float& out, LoadContext& c);

template <class T>
struct FieldCodec;

template <>
struct FieldCodec<bool> {
    static const char* kind() { return "bool"; }
    static bool read(const nlohmann::json& j, bool& v, LoadContext& c) {
        if (!j.is_boolean()) return c.error("expected true or false"), false;
        return v = j.get<bool>(), true;
    }
    static nlohmann::json write(bool v) { return v; }
};

template <>
struct FieldCodec<int> {
    static const char* kind() { return "int"; }
    static bool read(const nlohmann::json& j, int& v, LoadContext& c) {
        if (!j.is_number_integer()) return c.error("expected a whole number"), false;
        if (j.is_number_unsigned() && j.get<unsigned long long>() > std::numeric_limits<int>::max())
            return c.error("number out of the 32-bit range"), false;
        auto x = j.get<long long>();
        if (x < std::numeric_limits<int>::min() || x > std::numeric_limits<int>::max())
            return c.error("number out of the 32-bit range"), false;
        return v = static_cast<int>(x), true;
    }
    static nlohmann::json write(int v) { return v; }
};

template <>
struct FieldCodec<float> {
    static const char* kind() { return "float"; }
    static bool read(const nlohmann::json& j, float& v, LoadContext& c) {
        if (!j.is_number()) return c.error("expected a number"), false;
        return ReadFloat(j, v, c);
    }
    static nlohmann::json write(float v) { return v; }
};

template <>
struct FieldCodec<double> {
    static const char* kind() { return "double"; }
    static bool read(const nlohmann::json& j, double& v, LoadContext& c) {
        if (!j.is_number()) return c.error("expected a number"), false;
        v = j.get<double>();
        if (!std::isfinite(v)) return c.error("expected a finite number"), false;
        return true;
    }
    static nlohmann::json write(double v) { return v; }
};

template <>
struct FieldCodec<std::string> {
    static const char* kind() { return "string"; }
    static bool read(const nlohmann::json& j, std::string& v, LoadContext& c) {
        if (!j.is_string()) return c.error("expected a string"), false;
        return v = j.get<std::string>(), true;
    }
    static nlohmann::json write(const std::string& v) { return v; }
};

bool ReadFloats(const nlohmann::json& j, float* out, std::size_t minCount, std::size_t maxCount,
                LoadContext& c);

template <>
struct FieldCodec<Vec2> {
    static const char* kind() { return "vec2"; }
    static bool read(const nlohmann::json& j, Vec2& v, LoadContext& c) {
        float f[2] = {0, 0};
        return ReadFloats(j, f, 2, 2, c) && (v = {f[0], f[1]}, true);
    }
    static nlohmann::json write(Vec2 v) { return {v.x, v.y}; }
};

template <>
struct FieldCodec<Vec3> {
    static const char* kind() { return "vec3"; }
    static bool read(const nlohmann::json& j, Vec3& v, LoadContext& c) {
        float f[3] = {0, 0, 0};
        return ReadFloats(j, f, 2, 3, c) && (v = {f[0], f[1], f[2]}, true);
    }
    static nlohmann::json write(Vec3 v) { return {v.x, v.y, v.z}; }
};

template <>
struct FieldCodec<Color> {
    static const char* kind() { return "color"; }
    static bool read(const nlohmann::json& j, Color& v, LoadContext& c);
    static nlohmann::json write(Color v) { return {v.r, v.g, v.b, v.a}; }
};

template <>
struct FieldCodec<ObjectRef> {
    static const char* kind() { return "object"; }
    static bool read(const nlohmann::json& j, ObjectRef& v, LoadContext& c) {
        if (j.is_null()) return v = {}, true;
        if (!j.is_string()) return c.error("expected an object path"), false;
        c.defer(j.get<std::string>(), [&v](GameObject* o) { return v = o, std::string(); });
        return true;
    }
    static nlohmann::json write(const ObjectRef& v) {
        return v ? nlohmann::json(v->path()) : nlohmann::json();
    }
};

template <class T>
struct FieldCodec<Ref<T>> {
    static const char* kind() { return "component"; }
    static bool read(const nlohmann::json& j, Ref<T>& v, LoadContext& c) {
        if (j.is_null()) return v = {}, true;
        if (!j.is_string()) return c.error("expected an object path"), false;
        c.defer(j.get<std::string>(), [&v](GameObject* o) {
            T* t = o->Get<T>();
            if (!t) return std::string("object has no component of the expected type");
            v = t;
            return std::string();
        });
        return true;
    }
    static nlohmann::json write(const Ref<T>& v) {
        return v ? nlohmann::json(v.object()->path()) : nlohmann::json();
    }
};

template <>
struct FieldCodec<TemplateRef> {
    static const char* kind() { return "template"; }
    static bool read(const nlohmann::json& j, TemplateRef& v, LoadContext& c) {
        if (j.is_null()) return v = {}, true;
        if (!j.is_string()) return c.error("expected a template name"), false;
        v = LookUpTemplate(j.get<std::string>(), c);
        return static_cast<bool>(v);
    }
    static nlohmann::json write(const TemplateRef& v) {
        return v ? nlohmann::json(v.name()) : nlohmann::json();
    }
};

template <>
struct FieldCodec<nlohmann::json> {
    static const char* kind() { return "any"; }
    static bool read(const nlohmann::json& j, nlohmann::json& v, LoadContext&) {
        return v = j, true;
    }
    static nlohmann::json write(const nlohmann::json& v) { return v; }
};

template <class T>
struct FieldCodec<std::vector<T>> {
    static const char* kind() { return "list"; }
    static bool read(const nlohmann::json& j, std::vector<T>& v, LoadContext& c) {
        if (!j.is_array()) return c.error("expected a list"), false;
        // Sized once before filling: deferred references point into the elements.
        v.assign(j.size(), T{});
        bool ok = true;
        std::string field = c.field;
        for (std::size_t i = 0; i < j.size(); ++i) {
            c.field = field + "[" + std::to_string(i) + "]";
            ok = FieldCodec<T>::read(j[i], v[i], c) && ok;
        }
        c.field = field;
        return ok;
    }
    static nlohmann::json write(const std::vector<T>& v) {
        nlohmann::json a = nlohmann::json::array();
        for (const auto& e : v) a.push_back(FieldCodec<T>::write(e));
        return a;
    }
};

template <Describable T>
struct FieldCodec<T> {
    static const char* kind() { return "record"; }
    static bool read(const nlohmann::json& j, T& v, LoadContext& c) {
        return ReadDescribed(
            j, [&v](Describer& d) { v.Describe(d); }, c);
    }
    static nlohmann::json write(const T& v) {
        return WriteDescribed([&v](Describer& d) { const_cast<T&>(v).Describe(d); });
    }
};

}  // namespace ef
