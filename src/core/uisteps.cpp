/*
 * Holds null-tolerant UI helpers, label-to-number conversion and the float formatter. FloatText()
 * handles NaN, infinities and zero itself, then has shortestScientific() find the digits and
 * asFixed() rewrite them without an exponent. DrainCooldown() keeps its progress in the overlay's
 * fill amount alone, so it has to be called once a frame.
 */
#include "core/uisteps.hpp"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "platform/gameobject.hpp"
#include "platform/time.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/textlabel.hpp"

void SetActiveIf(const ef::ObjectRef& obj, bool on) {
    if (obj) obj->SetActive(on);
}

void SetFillIf(const ef::Ref<ef::Image>& bar, float fill) {
    if (bar) bar->fillAmount = fill;
}

void SetTextIf(const ef::Ref<ef::TextLabel>& label, const std::string& text) {
    if (label) label->SetText(text);
}

int ParseIntOr0(const std::string& text) {
    int v = 0;
    const char* end = text.data() + text.size();
    auto [p, ec] = std::from_chars(text.data(), end, v);
    // The whole text must be consumed: "12a", " 12" and "+5" all give 0, as does a number too
    // large for int.
    return ec == std::errc() && p == end ? v : 0;
}

int ShowAndReadBack(ef::TextLabel* label, int value) {
    if (!label) return value;
    label->SetText(std::to_string(value));
    return ParseIntOr0(label->text());
}

namespace {

/// "d.ddde±x" with the fewest digits that read back as v.
std::string shortestScientific(float v) {
    char buf[32];
    // Nine significant digits reproduce any finite float, so the loop leaves a valid text in buf
    // even when no shorter one matched.
    for (int digits = 0; digits < 9; ++digits) {
        std::snprintf(buf, sizeof buf, "%.*e", digits, static_cast<double>(v));
        if (std::strtof(buf, nullptr) == v) break;
    }
    return buf;
}

/// The same number written without an exponent. A whole number is written with all its digits
/// (90282311680, not 90282310000), as the standard library does.
std::string asFixed(float v, const std::string& sci) {
    const auto e = sci.find('e');
    std::string mantissa = sci.substr(0, e);
    const int exponent = std::atoi(sci.c_str() + e + 1);
    const bool negative = mantissa[0] == '-';
    std::string digits;
    for (char c : mantissa)
        if (c >= '0' && c <= '9') digits += c;
    // digits[0] stands at 10^exponent.
    const int point = exponent + 1;
    std::string out;
    if (point <= 0) {
        // For 0.045 the scientific text is "4.5e-02": point is -1 and digits "45", giving "0." +
        // "0" + "45".
        out = "0." + std::string(static_cast<std::size_t>(-point), '0') + digits;
    } else if (point >= static_cast<int>(digits.size())) {
        char buf[64];
        // The largest float has 39 integer digits, so buf has room; the sign is added back at the
        // return.
        std::snprintf(buf, sizeof buf, "%.0f", static_cast<double>(std::fabs(v)));
        out = buf;
    } else {
        out = digits.substr(0, static_cast<std::size_t>(point)) + "." +
              digits.substr(static_cast<std::size_t>(point));
    }
    return negative ? "-" + out : out;
}

}  // namespace

std::string FloatText(float v) {
    if (std::isnan(v)) return "nan";
    if (std::isinf(v)) return v < 0 ? "-inf" : "inf";
    if (v == 0) return std::signbit(v) ? "-0" : "0";
    // Written by hand: the browser's C++ library has no float to_chars.
    std::string sci = shortestScientific(v);
    std::string fixed = asFixed(v, sci);
    return fixed.size() <= sci.size() ? fixed : sci;
}

bool DrainCooldown(const ef::Ref<ef::Image>& overlay, float seconds) {
    if (!overlay) return true;
    // With a 4 s cooldown and a 0.02 s frame the fill drops by 0.005.
    if (seconds > 0) overlay->fillAmount -= 1 / seconds * ef::Time::deltaTime();
    if (seconds > 0 && overlay->fillAmount > 0) return false;
    overlay->fillAmount = 0;
    return true;
}
