/*
 * Each lister runs once, at registration, against one shared SharedValues object, whose collected
 * restorers ResetAll later runs.
 */
#include "platform/sharedvalues.hpp"

#include <algorithm>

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
    // Registering the same lister again is ignored, so its values are not listed twice.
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

}  // namespace ef
