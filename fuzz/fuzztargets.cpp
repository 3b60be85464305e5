#include "fuzz/fuzztargets.hpp"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/prefkeys.hpp"
#include "gameregistry.hpp"
#include "inventory/inventorystore.hpp"
#include "inventory/item.hpp"
#include "platform/anim/animcontroller.hpp"
#include "platform/engine.hpp"
#include "platform/log.hpp"
#include "platform/replay/replayfile.hpp"
#include "platform/resources.hpp"
#include "platform/sceneloader.hpp"
#include "platform/storage/prefsfile.hpp"
#include "platform/templates.hpp"
#include "potions/potion.hpp"
#include "progression/wallets.hpp"

namespace fuzz {
namespace {

// The false argument turns exceptions off: malformed text gives a discarded value, returned here
// as nullopt. Callers then just return, since text that is not JSON at all tells nothing about the
// loader behind it.
std::optional<nlohmann::json> ReadJson(std::string_view data) {
    auto j = nlohmann::json::parse(data, nullptr, false);
    if (j.is_discarded()) return std::nullopt;
    return j;
}

bool SameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// A store text that parses must come back from its own formatting with the same values.
void Prefs(std::string_view data) {
    std::string why;
    auto values = ef::ParsePrefs(data, &why);
    if (!values) return Require(!why.empty(), "a refused preference text has a reason");
    auto again = ef::ParsePrefs(ef::FormatPrefs(*values), &why);
    Require(again.has_value(), "formatted preferences parse");
    Require(again->ints == values->ints, "ints survive formatting");
    Require(again->floats.size() == values->floats.size(), "floats survive formatting");
    for (auto a = values->floats.begin(), b = again->floats.begin(); a != values->floats.end(); ++a, ++b)
        Require(a->first == b->first && SameBits(a->second, b->second), "floats keep their bits");
    // Every count and amount the game reads from the store is held to its range as it is read,
    // and a wallet added to saturates there.
    ef::LogCapture quiet;
    for (const auto& [key, v] : values->ints) {
        const prefkeys::Range* range = prefkeys::RangeOf(key);
        if (!range) continue;
        const int read = prefkeys::Checked(key, v, range->lo);
        Require(read >= range->lo && read <= range->hi, "a saved count is read within its range");
        Require(read == v || (v < range->lo || v > range->hi), "a count within range reads as it is");
        Require(WalletSum(read, v) >= 0 && WalletSum(read, v) <= prefkeys::WalletMax,
                "a wallet sum saturates");
    }
}

// Scenes and templates build into a fresh world with every script type known, as the game loads
// them; the staging is thrown away whatever the outcome.
void BuildInFreshWorld(const nlohmann::json& doc, const std::string& file) {
    RegisterGameScripts();
    ef::LogCapture quiet;
    ef::Engine engine;
    std::vector<std::string> errors;
    // Staging has to begin before the build and be discarded after it, on the refused path as well
    // as the built one.
    engine.world().BeginStaging();
    const bool built = ef::SceneLoader::BuildScene(engine.world(), doc, file, errors);
    // Errors beside a successful build are accepted; only a refusal with an empty list breaks the
    // promise.
    Require(built || !errors.empty(), "a refused scene says why");
    // Set when looking into one input by hand: what the loader made of it.
    if (std::getenv("EIGHTFOLD_FUZZ_VERBOSE")) {
        std::fprintf(stderr, "%s: %s\n", file.c_str(), built ? "built" : "refused");
        for (const std::string& e : errors) std::fprintf(stderr, "  %s\n", e.c_str());
    }
    engine.world().DiscardStaging();
}

void Scene(std::string_view data) {
    if (auto doc = ReadJson(data)) BuildInFreshWorld(*doc, "scenes/fuzz.json");
}

// The input is a template ("fuzzed") placed by a scene and checked on its own.
void Template(std::string_view data) {
    auto root = ReadJson(data);
    if (!root || !root->is_object()) return;
    // The fixed name is what links the steps: the one-object scene below and the final check both
    // look up "fuzzed" and so reach this input.
    ef::Templates::Define("fuzzed", *root);
    BuildInFreshWorld(nlohmann::json::parse(R"({"objects": [{"template": "fuzzed"}]})"), "scenes/fuzz.json");
    RegisterGameScripts();
    ef::LogCapture quiet;
    ef::Engine engine;
    std::string error;
    // This second check uses its own engine, because the world of the scene build is gone once
    // BuildInFreshWorld returns.
    ef::SceneLoader::CheckTemplate(engine.world(), ef::Templates::Get("fuzzed", error));
}

void Animation(std::string_view data) {
    auto root = ReadJson(data);
    if (!root) return;
    std::vector<std::string> errors;
    auto controller = ef::AnimController::Parse(*root, "animations/fuzz.json", errors);
    Require(controller != nullptr || !errors.empty(), "a refused controller says why");
}

void Inventory(std::string_view data) {
    ef::LogCapture quiet;
    std::string why;
    auto list = ParseItemList(data, why);
    if (!list) return Require(!why.empty(), "a refused inventory text has a reason");
    auto again = ParseItemList(FormatItemList(*list), why);
    Require(again && again->items == list->items, "the inventory survives formatting");
    Require(again->unknown == list->unknown, "unknown elements survive formatting untouched");
}

void Equipped(std::string_view data) {
    std::string why;
    auto record = ParseEquippedItems(data, why);
    if (!record) return Require(!why.empty(), "a refused equipped text has a reason");
    auto again = ParseEquippedItems(FormatEquippedItems(*record), why);
    Require(again.has_value(), "the equipped record survives formatting");
    // Each id is a pointer to member, so one loop compares the same field of both records, and a
    // slot added to kSlotRecords is covered without a change here.
    for (const SlotRecord& slot : kSlotRecords)
        Require((*again).*slot.id == (*record).*slot.id, "each slot survives formatting");
}

// T selects the record type to read, and file is the path handed to the reader with the parsed
// document; nothing is opened here.
template <ef::Describable T>
void Record(std::string_view data, const char* file) {
    auto j = ReadJson(data);
    if (!j) return;
    ef::LogCapture quiet;
    std::vector<std::string> errors;
    auto rec = ef::Resources::Read<T>(*j, file, errors);
    Require(rec != nullptr || !errors.empty(), "a refused record says why");
}

// A replay cut short, damaged or of another version is refused with a reason or read whole; one
// that is read comes back the same from its own bytes.
void ReplayBytes(std::string_view data) {
    std::string why;
    auto replay = ef::DecodeReplay(data, why);
    if (!replay) return Require(!why.empty(), "a refused replay has a reason");
    const std::string bytes = ef::EncodeReplay(*replay);
    auto again = ef::DecodeReplay(bytes, why);
    Require(again.has_value(), "an encoded replay decodes");
    Require(again->frames.size() == replay->frames.size() && again->checkpoints.size() == replay->checkpoints.size() &&
                again->shared == replay->shared && again->prefs == replay->prefs,
            "a replay survives encoding");
    Require(ef::EncodeReplay(*again) == bytes, "encoding is stable");
}

void PotionRecord(std::string_view data) { Record<Potion>(data, "resources/Potions/Potion_fuzz.json"); }
void ItemDefinitions(std::string_view data) { Record<ItemCatalog>(data, "resources/Items.json"); }

const Target kTargets[] = {
    {"prefs", Prefs},         {"scene", Scene},       {"template", Template},
    {"animation", Animation}, {"inventory", Inventory}, {"equipped", Equipped},
    {"potion", PotionRecord}, {"items", ItemDefinitions}, {"replay", ReplayBytes},
};

}  // namespace

const Target* Targets(int& count) {
    // The count comes from the array itself, 8 at present, so a new row needs no other edit.
    count = static_cast<int>(std::size(kTargets));
    return kTargets;
}

const Target* FindTarget(std::string_view name) {
    // Compares characters, not pointers, and case matters: "prefs" finds its row, "Prefs" gives
    // nullptr.
    for (const Target& t : kTargets)
        if (name == t.name) return &t;
    return nullptr;
}

// The message goes out before the abort, which runs no destructors. A check that holds costs
// nothing more than the test.
void Require(bool holds, const char* what) {
    if (holds) return;
    std::fprintf(stderr, "broken promise: %s\n", what);
    std::abort();
}

}  // namespace fuzz
