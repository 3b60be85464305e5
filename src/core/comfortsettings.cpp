/*
 * Turns the comfort settings into a JSON object and back, and keeps the current ones in memory and
 * on disk. In memory a size or opacity is an index into its step table, while the text holds the
 * step's name, so reordering a table does not change what a stored file means. Current reads the
 * file at its first call, through ParseComfort; Set replaces the values and writes them with
 * FormatComfort.
 */
#include "core/comfortsettings.hpp"

#include <nlohmann/json.hpp>

#include "platform/log.hpp"
#include "platform/storage/datafolder.hpp"
#include "platform/storage/storedrecord.hpp"

namespace {

/// The index of the step named `name`, or -1.
template <std::size_t N>
int StepIndex(const std::array<ComfortStep, N>& steps, std::string_view name) {
    for (std::size_t i = 0; i < N; ++i)
        if (name == steps[i].name) return static_cast<int>(i);
    return -1;
}

}  // namespace

std::vector<ComfortSettings> ComfortSettings::AllCombinations() {
    std::vector<ComfortSettings> all;
    // The low three bits of flags give the three switches, so 5 sets the first and third. Three
    // sizes and three opacities would make 3 x 3 x 8 = 72 entries.
    for (int size = 0; size < static_cast<int>(kButtonSizes.size()); ++size)
        for (int opacity = 0; opacity < static_cast<int>(kButtonOpacities.size()); ++opacity)
            for (int flags = 0; flags < 8; ++flags)
                all.push_back(
                    {size, opacity, (flags & 1) != 0, (flags & 2) != 0, (flags & 4) != 0});
    return all;
}

std::string FormatComfort(const ComfortSettings& s) {
    nlohmann::ordered_json j = nlohmann::ordered_json::object();
    j["buttonSize"] = kButtonSizes[s.buttonSize].name;
    j["buttonOpacity"] = std::stoi(kButtonOpacities[s.buttonOpacity].name);
    j["leftHanded"] = s.leftHanded;
    j["cameraShake"] = s.cameraShake;
    j["damageNumbers"] = s.damageNumbers;
    return j.dump();
}

// A missing key keeps its default and an unknown one is ignored, but a single bad value rejects
// the whole record, with the reason in why.
std::optional<ComfortSettings> ParseComfort(std::string_view text, std::string& why) {
    const std::optional<ef::Json> parsed = ef::ParseRecordObject(text, why);
    if (!parsed) return std::nullopt;
    const ef::Json& root = *parsed;
    ComfortSettings s;
    if (auto it = root.find("buttonSize"); it != root.end()) {
        const int i = it->is_string() ? StepIndex(kButtonSizes, it->get<std::string>()) : -1;
        if (i < 0) {
            why = "\"buttonSize\" is not one of normal, large, huge";
            return std::nullopt;
        }
        s.buttonSize = i;
    }
    if (auto it = root.find("buttonOpacity"); it != root.end()) {
        // The number is turned back into text to match a step name: 70 finds "70", while 70.0 and
        // the string "70" are refused.
        const int i = it->is_number_integer()
                          ? StepIndex(kButtonOpacities, std::to_string(it->get<long long>()))
                          : -1;
        if (i < 0) {
            why = "\"buttonOpacity\" is not one of 100, 70, 40";
            return std::nullopt;
        }
        s.buttonOpacity = i;
    }
    for (auto [member, flag] :
         {std::pair{"leftHanded", &s.leftHanded}, std::pair{"cameraShake", &s.cameraShake},
          std::pair{"damageNumbers", &s.damageNumbers}}) {
        auto it = root.find(member);
        if (it == root.end()) continue;
        if (!it->is_boolean()) {
            why = std::string("\"") + member + "\" is not true or false";
            return std::nullopt;
        }
        *flag = it->get<bool>();
    }
    return s;
}

const ComfortSettings& ComfortStore::Current() {
    if (loaded_) return current_;
    // Set before the read, so a missing or unreadable file is tried once and the defaults then
    // stand.
    loaded_ = true;
    current_ = {};
    const std::string file = path();
    if (!ef::DataFolder::Occupied(file)) return current_;
    if (auto stored = ef::ReadStoredRecord<ComfortSettings>(file, "comfort settings file",
                                                            ParseComfort, blocked_))
        current_ = *stored;
    return current_;
}

void ComfortStore::Set(const ComfortSettings& settings) {
    Current();  // a file not read yet is looked at (and kept aside if bad) before it is replaced
    current_ = settings;
    // Counted before the blocked_ test, since the new values hold in memory even when they cannot
    // be saved.
    ++changes_;
    if (blocked_) {
        ef::Log::Error("not saving the comfort settings over the unreadable " + path());
        return;
    }
    ef::DataFolder::WriteAllText(path(), FormatComfort(settings));
}
