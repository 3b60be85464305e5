/*
 * Parses a record's text into a JSON object, or gives a reason the caller can log.
 */
#include "platform/storage/storedrecord.hpp"

namespace ef {

std::optional<Json> ParseRecordObject(std::string_view text, std::string& why) {
    // With false, nlohmann's parse returns a discarded value instead of throwing.
    Json root = Json::parse(text, nullptr, false);
    if (root.is_discarded()) {
        why = text.empty() ? "empty" : "not valid JSON";
        return std::nullopt;
    }
    if (!root.is_object()) {
        why = "not a JSON object";
        return std::nullopt;
    }
    return root;
}

}  // namespace ef
