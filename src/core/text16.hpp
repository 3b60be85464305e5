#pragma once
/// Texts as the game counts them: sequences of 16-bit units (UTF-16), so a character outside the
/// basic multilingual plane counts as two. Labels hold UTF-8; these convert between the two.
#include <string>

/// The UTF-16 units of a UTF-8 text; bytes that are not UTF-8 become U+FFFD.
std::u16string ToUtf16(const std::string& utf8);
/// The UTF-8 text of UTF-16 units. A surrogate without its partner (half of a character, as a
/// typewriter shows it for one step) is left out.
std::string ToUtf8(const std::u16string& utf16);
/// Whether the unit is in one of the Unicode punctuation categories (connector, dash, open,
/// close, initial and final quote, other). Surrogates, spaces, letters, digits and symbols
/// such as '+' are not.
bool IsPunctuation(char16_t unit);
