/*
 * Drops markup in one pass by jumping from each '<' to the next '>', so "a<b>c" becomes "ac"
 * whatever the tag says.
 */
#include "platform/ui/richtext.hpp"

namespace ef {

std::string RichText::StripTags(const std::string& s) {
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '<') {
            std::size_t end = s.find('>', i);
            if (end != std::string::npos) {
                i = end;
                continue;
            }
        }
        out += s[i];
    }
    return out;
}

}  // namespace ef
