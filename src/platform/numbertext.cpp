#include "platform/numbertext.hpp"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace ef {

std::string ShortestText(float v) {
    if (std::isnan(v)) return std::signbit(v) ? "-nan" : "nan";
    if (std::isinf(v)) return v < 0 ? "-inf" : "inf";
    if (v == 0) return std::signbit(v) ? "-0" : "0";
    // The fewest significant digits that read back as v.
    char sci[32];
    for (int digits = 1; digits <= 9; ++digits) {
        std::snprintf(sci, sizeof sci, "%.*e", digits - 1, static_cast<double>(v));
        if (std::strtof(sci, nullptr) == v) break;
    }
    // Split "-d.ddde+XX" into sign, significant digits and exponent.
    std::string text(sci);
    std::string sign = text[0] == '-' ? "-" : "";
    std::size_t e = text.find('e');
    std::string figures;
    for (std::size_t i = sign.size(); i < e; ++i)
        if (text[i] != '.') figures += text[i];
    const int count = static_cast<int>(figures.size());
    const int exponent = std::atoi(text.c_str() + e + 1);
    // Fixed or scientific by where the last digit falls, as the standard libraries choose.
    const int last = exponent - (count - 1);  // v = figures x 10^last
    const int lower = count == 1 ? -3 : -(count + 3);
    const int upper = count == 1 ? 4 : 5;
    if (last < lower || last > upper) return text;
    if (last >= 0) {
        // A whole number: its exact digits, as printf writes it.
        char whole[64];
        std::snprintf(whole, sizeof whole, "%.0f", static_cast<double>(v));
        return whole;
    }
    const int point = exponent + 1;  // digits before the decimal point
    if (point > 0) return sign + figures.substr(0, point) + "." + figures.substr(point);
    return sign + "0." + std::string(-point, '0') + figures;
}

}  // namespace ef
