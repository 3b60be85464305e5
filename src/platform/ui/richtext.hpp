#pragma once
/// A text label whose text may carry markup tags (<b>, <color=#ff0000>, <size=30> ...). text()
/// keeps the tags; the tags themselves are not drawn.
#include "platform/ui/textlabel.hpp"

namespace ef {

class RichText : public TextLabel {
public:
    /// s without its tags; a '<' with no closing '>' is kept as text.
    static std::string StripTags(const std::string& s);

protected:
    std::string shown() const override { return StripTags(text()); }
};

}  // namespace ef
