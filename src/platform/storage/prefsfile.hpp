#pragma once
/// The text form of a preference store: JSON {"version": 1, "ints": {key: int},
/// "floats": {key: float}}. Floats that JSON cannot hold are the strings "nan", "inf", "-inf".
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace ef {

/// Every key of one store; int and float keys with the same text are separate.
struct PrefValues {
    std::map<std::string, int> ints;
    std::map<std::string, float> floats;
};

/// The values of a version 1 store text (missing "ints" or "floats" count as empty); nullopt
/// with the reason in `*why` when the text is not one, or a value is out of its type's range.
std::optional<PrefValues> ParsePrefs(std::string_view text, std::string* why);

/// Indented text that ParsePrefs reads back to the same values, bit for bit.
std::string FormatPrefs(const PrefValues& values);

}  // namespace ef
