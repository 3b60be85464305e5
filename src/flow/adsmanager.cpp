#include "flow/adsmanager.hpp"

#include "core/keepfirst.hpp"

// The opening scene brings a new one on every visit; the first one kept is the one that stays.
void adsmanager::Awake() {
    KeepFirstAcrossLoads(gameObject(), [](const ef::GameObject& o) { return o.Get<adsmanager>() != nullptr; });
}

void adsmanager::Describe(ef::Describer& d) { d.action("showinterst", [this] { showinterst(); }); }
