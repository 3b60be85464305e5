#include "platform/replay/statedigest.hpp"

#include <cstring>
#include <string_view>

#include "platform/gameobject.hpp"
#include "platform/sharedvalues.hpp"
#include "platform/storage/prefstore.hpp"
#include "platform/transform.hpp"
#include "platform/world.hpp"

namespace ef {
namespace {

/// FNV-1a, 64 bits: the same on every platform, which the browser's digests must match.
struct Fnv {
    std::uint64_t h = 0xcbf29ce484222325ull;
    void Add(std::string_view bytes) {
        for (char c : bytes) h = (h ^ static_cast<std::uint8_t>(c)) * 0x100000001b3ull;
    }
    template <class T>
    void AddRaw(T v) {
        char b[sizeof v];
        std::memcpy(b, &v, sizeof v);
        Add(std::string_view(b, sizeof b));
    }
};

void addObject(Fnv& f, const GameObject& o) {
    if (!o.activeInHierarchy()) return;
    const Vec3 at = o.transform().position();
    f.AddRaw(at.x);
    f.AddRaw(at.y);
    for (const GameObject* c : o.children()) addObject(f, *c);
}

}  // namespace

std::uint64_t StateDigest(const World& world) {
    Fnv f;
    // Objects kept across loads (advert and progress managers) came from scenes before the one a
    // level run starts in; their play is in the shared values and the store.
    for (const GameObject* o : world.roots())
        if (!o->keptAcrossLoads()) addObject(f, *o);
    f.Add(SharedValues::Snapshot());
    if (const PrefStore* store = Prefs::Current()) {
        for (const auto& [key, value] : store->values().ints) f.Add(key), f.AddRaw(value);
        for (const auto& [key, value] : store->values().floats) f.Add(key), f.AddRaw(value);
    }
    return f.h;
}

}  // namespace ef
