#pragma once
/// The basic text label.
#include "platform/ui/textlabel.hpp"

namespace ef {

class Text : public TextLabel {};

}  // namespace ef
