/*
 * Keeps one process-wide list of shared values, filled as owners register and walked in that same
 * order to reset, save or restore them.
 */
#include "platform/sharedvalues.hpp"

#include <algorithm>
#include <cstring>

namespace ef {
namespace {
struct Registry {
    std::vector<SharedValues::Lister> owners;
    SharedValues* values = nullptr;
};
Registry& registry() {
    static Registry r;
    return r;
}
}  // namespace

void SharedValues::Register(Lister list) {
    Registry& r = registry();
    // Listing an owner again would put its bytes in the snapshot twice and take its current values
    // as start values.
    if (!list || std::find(r.owners.begin(), r.owners.end(), list) != r.owners.end()) return;
    r.owners.push_back(list);
    static SharedValues all;
    r.values = &all;
    list(all);
}

void SharedValues::ResetAll() {
    if (SharedValues* v = registry().values)
        for (auto& restore : v->restorers_) restore();
}

std::string SharedValues::Snapshot() {
    std::string out;
    if (SharedValues* v = registry().values)
        for (const Plain& p : v->plain_) out.append(static_cast<const char*>(p.at), p.size);
    return out;
}

bool SharedValues::Restore(std::string_view bytes) {
    SharedValues* v = registry().values;
    std::size_t total = 0;
    if (v)
        for (const Plain& p : v->plain_) total += p.size;
    // An int of 4 bytes and a bool of 1 need exactly 5; with nothing registered, only empty input
    // fits.
    if (total != bytes.size()) return false;
    std::size_t at = 0;
    if (v)
        for (const Plain& p : v->plain_) std::memcpy(p.at, bytes.data() + at, p.size), at += p.size;
    return true;
}

}  // namespace ef
