/*
 * Turns JSON into described fields and back, recording failures in the LoadContext. ReadDescribed
 * hands a reader to the describe callback; each declared field looks up its own key and reads it
 * through its codec, which comes back here for nested records. Keys left over afterwards are
 * reported. The context carries the field path and the current script field through that
 * recursion, so code that changes them must put them back.
 */
#include "platform/fieldcodec.hpp"

#include <algorithm>
#include <cmath>

#include "platform/fields.hpp"
#include "platform/templates.hpp"

namespace ef {
namespace {

/// Reads the described fields that a JSON object holds and reports keys nobody described.
class JsonReader : public Describer {
public:
    JsonReader(const Json& j, LoadContext& c) : j_(j), c_(c) {}
    /// The keys a field took, each once: when they are all of the object's keys, none is unknown
    /// and the keys need no second look.
    std::vector<const std::string*> taken;
    bool ok = true;

protected:
    void visitField(const FieldAccess& f) override {
        auto it = j_.find(f.name);
        // A missing key is no error: the member keeps the value it had.
        if (it == j_.end()) return;
        // Keys are compared by address, which works because both passes look at the same JSON
        // object. A name described twice is counted once, or the size comparison in ReadDescribed
        // would go wrong.
        if (std::find(taken.begin(), taken.end(), &it.key()) == taken.end()) taken.push_back(&it.key());
        // A null member means this is the outermost field. Nested fields find it set and leave it
        // alone, so their references count as the whole script field's.
        const bool scriptField = !c_.member;
        if (scriptField) {
            c_.member = f.member;
            if (c_.overridden)
                std::erase_if(*c_.overridden, [&](const LoadContext::Pending& p) { return p.member == f.member; });
        }
        // The path grows and shrinks in place: most fields read without a copy of it.
        const std::size_t outer = c_.field.size();
        if (outer) c_.field += '.';
        c_.field += f.name;
        // The read stands before && so that one bad field does not keep later ones from being read
        // and reported.
        ok = f.read(*it, f.member, c_) && ok;
        c_.field.resize(outer);
        if (scriptField) c_.member = nullptr;
    }

private:
    const Json& j_;
    LoadContext& c_;
};

class JsonWriter : public Describer {
public:
    Json out = Json::object();

protected:
    void visitField(const FieldAccess& f) override { out[f.name] = f.write(f.member); }
};

}  // namespace

void LoadContext::error(const std::string& what) { errors.push_back(where() + ": " + what); }

// Empty parts are left out: a file "a.json", an object "Canvas/Bar" and a field "speed" give
// a.json: object "Canvas/Bar": speed.
std::string LoadContext::where() const {
    std::string w = file;
    if (!objectPath.empty()) w += ": object \"" + objectPath + "\"";
    if (!templates.empty()) w += " (template " + templates + ")";
    if (!field.empty()) w += ": " + field;
    return w;
}

void LoadContext::defer(const std::string& path, std::function<std::string(GameObject*)> bind) {
    // The location is turned into text now, because the context will have moved on by the time the
    // reference is bound.
    pending.push_back({path, std::move(bind), where(), member});
}

bool ReadDescribed(const Json& j, const std::function<void(Describer&)>& describe, LoadContext& c,
                   std::initializer_list<std::string_view> reserved) {
    if (!j.is_object()) return c.error("expected an object of fields"), false;
    JsonReader reader(j, c);
    describe(reader);
    // Equal counts mean that every key was taken. A reserved key that no field took makes them
    // differ and is passed over in the loop below.
    if (reader.taken.size() == j.size()) return reader.ok;
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& key = it.key();
        if (std::find(reader.taken.begin(), reader.taken.end(), &key) != reader.taken.end()) continue;
        bool isReserved = false;
        for (auto r : reserved) isReserved = isReserved || r == key;
        if (isReserved) continue;
        std::string outer = c.field;
        c.field = outer.empty() ? key : outer + "." + key;
        c.error("unknown field");
        c.field = outer;
        reader.ok = false;
    }
    return reader.ok;
}

Json WriteDescribed(const std::function<void(Describer&)>& describe) {
    JsonWriter w;
    describe(w);
    return w.out;
}

TemplateRef LookUpTemplate(const std::string& name, LoadContext& c) {
    std::string error;
    TemplateRef t = Templates::Get(name, error);
    if (!t) c.error(error);
    return t;
}

// Writes only as many entries as the list has, so the caller's defaults stand for the rest: [1, 0,
// 0] read as a colour keeps alpha 1. After a failure out may be partly filled, so pass a scratch
// array and copy it on success.
bool ReadFloats(const Json& j, float* out, std::size_t minCount, std::size_t maxCount,
                LoadContext& c) {
    if (!j.is_array() || j.size() < minCount || j.size() > maxCount) {
        c.error("expected a list of " + std::to_string(minCount) +
                (minCount == maxCount ? "" : " to " + std::to_string(maxCount)) + " numbers");
        return false;
    }
    for (std::size_t i = 0; i < j.size(); ++i) {
        if (!j[i].is_number()) return c.error("expected numbers"), false;
        if (!ReadFloat(j[i], out[i], c)) return false;
    }
    return true;
}

bool ReadFloat(const Json& number, float& out, LoadContext& c) {
    // A number such as 1e39 becomes infinity here and is refused, with out left unchanged.
    float f = number.get<float>();
    if (!std::isfinite(f)) return c.error("number out of the float range"), false;
    out = f;
    return true;
}

bool FieldCodec<Color>::read(const Json& j, Color& v, LoadContext& c) {
    if (j.is_string()) {
        // Exactly "#" and six or eight hex digits: no signs, spaces or "0x" inside, which a
        // scanf "%x" would let through.
        const std::string& s = j.get_ref<const std::string&>();
        auto digit = [](char ch) {
            if (ch >= '0' && ch <= '9') return ch - '0';
            if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
            if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
            return -1;
        };
        unsigned part[4] = {0, 0, 0, 255};
        bool ok = (s.size() == 7 || s.size() == 9) && s[0] == '#';
        // Pairs start at i = 1, 3, 5, 7 and land in part 0 to 3: "#ff8000" gives 255, 128, 0 and
        // keeps the preset alpha of 255. The checked length is odd, so s[i + 1] stays inside the
        // string.
        for (std::size_t i = 1; ok && i < s.size(); i += 2) {
            const int hi = digit(s[i]), lo = digit(s[i + 1]);
            ok = hi >= 0 && lo >= 0;
            part[i / 2] = static_cast<unsigned>(hi * 16 + lo);
        }
        if (ok) {
            v = {part[0] / 255.0f, part[1] / 255.0f, part[2] / 255.0f, part[3] / 255.0f};
            return true;
        }
        return c.error("expected a colour like \"#rrggbb\""), false;
    }
    float f[4] = {1, 1, 1, 1};
    if (!ReadFloats(j, f, 3, 4, c)) return false;
    v = {f[0], f[1], f[2], f[3]};
    return true;
}

}  // namespace ef
