/*
 * Converts preference values to and from their JSON text. ParsePrefs checks the root and the
 * version first, then sends each map through readMap, which takes intOf or floatOf as its
 * converter; the first bad value rejects the whole text. FormatPrefs goes the other way, and
 * floatJson writes exactly the strings that floatOf accepts, so the two must change together.
 */
#include "platform/storage/prefsfile.hpp"

#include <cmath>
#include <cstdint>
#include <limits>

#include <nlohmann/json.hpp>

namespace ef {
namespace {

using nlohmann::json;

constexpr int kVersion = 1;

std::optional<int> intOf(const json& v) {
    // Unsigned has to be tested first: is_number_integer is true for unsigned values too, and a
    // huge one read as int64 would wrap. 2147483648 stops at the limit here, -5 takes the signed
    // branch, and 1.0 is a float to the parser, so it matches neither and gives nullopt.
    if (v.is_number_unsigned()) {
        auto u = v.get<std::uint64_t>();
        if (u <= std::numeric_limits<int>::max()) return static_cast<int>(u);
    } else if (v.is_number_integer()) {
        auto i = v.get<std::int64_t>();
        if (i >= std::numeric_limits<int>::min() && i <= std::numeric_limits<int>::max())
            return static_cast<int>(i);
    }
    return std::nullopt;
}

std::optional<float> floatOf(const json& v) {
    if (v.is_number()) {
        double d = v.get<double>();
        // Checked before narrowing, because casting a double outside float's range is undefined.
        // 1e39 is refused, while 0.1 becomes the nearest float.
        if (std::fabs(d) <= std::numeric_limits<float>::max()) return static_cast<float>(d);
    } else if (v.is_string()) {
        const auto& s = v.get_ref<const std::string&>();
        if (s == "nan") return std::numeric_limits<float>::quiet_NaN();
        if (s == "inf") return std::numeric_limits<float>::infinity();
        if (s == "-inf") return -std::numeric_limits<float>::infinity();
    }
    return std::nullopt;
}

json floatJson(float f) {
    if (std::isnan(f)) return "nan";
    if (std::isinf(f)) return f > 0 ? "inf" : "-inf";
    // Widening to JSON's double loses nothing, so the cast in floatOf gets the same finite float
    // back.
    return f;
}

/// Reads one of the two maps; false (with `why`) on a wrong type or value.
template <typename T, typename Convert>
bool readMap(const json& root, const char* member, Convert convert, std::map<std::string, T>& out,
             std::string* why) {
    auto it = root.find(member);
    if (it == root.end()) return true;
    if (!it->is_object()) {
        if (why) *why = std::string("\"") + member + "\" is not an object";
        return false;
    }
    for (const auto& [key, value] : it->items()) {
        auto v = convert(value);
        if (!v) {
            if (why) *why = std::string("bad value in \"") + member + "\" for key \"" + key + "\"";
            // Entries converted before the bad one stay in out; ParsePrefs then drops the whole
            // PrefValues, so no half-read store gets through.
            return false;
        }
        out[key] = *v;
    }
    return true;
}

}  // namespace

std::optional<PrefValues> ParsePrefs(std::string_view text, std::string* why) {
    // The false turns off exceptions: malformed text comes back as a discarded value, tested next.
    json root = json::parse(text, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        if (why) *why = "not a JSON object";
        return std::nullopt;
    }
    auto version = root.find("version");
    // An empty optional is unequal to any int, so a version of "1" or 1.0 fails here just as 2
    // does.
    if (version == root.end() || intOf(*version) != kVersion) {
        if (why) *why = "unknown version";
        return std::nullopt;
    }
    PrefValues values;
    if (!readMap(root, "ints", intOf, values.ints, why)) return std::nullopt;
    if (!readMap(root, "floats", floatOf, values.floats, why)) return std::nullopt;
    return values;
}

std::string FormatPrefs(const PrefValues& values) {
    // Made an object from the start: with no floats a default json would be written as null, which
    // readMap refuses.
    json floats = json::object();
    for (const auto& [key, f] : values.floats) floats[key] = floatJson(f);
    json root = {{"version", kVersion}, {"ints", values.ints}, {"floats", floats}};
    // Keys are the game's own texts; a byte that is not UTF-8 becomes U+FFFD rather than
    // making the whole store unsavable.
    return root.dump(2, ' ', false, json::error_handler_t::replace) + "\n";
}

}  // namespace ef
