/*
 * Carries the gem balance from the store into the shared gemsval at Start, and from the label back
 * to the store in Update.
 */
#include "progression/gemscounter.hpp"

#include "core/prefkeys.hpp"
#include "core/uisteps.hpp"
#include "platform/log.hpp"
#include "platform/storage/prefstore.hpp"
#include "platform/ui/text.hpp"

void gemscounter::Start() {
    gemsAmount = prefkeys::ReadInt(prefkeys::GemsAmountt, 0);
    // Replaces whatever gemsval held before this counter started.
    gemsval = gemsAmount;
    balanceRead = true;
    gems = GetComponent<ef::Text>();
    if (!gems) ef::Log::Warning("gemscounter: no text label on " + gameObject().path());
}

void gemscounter::Update() {
    gemsAmount = ShowAndReadBack(gems.get(), gemsval);
    ef::Prefs::SetInt(prefkeys::GemsAmountt, gemsAmount);
}
