#include "platform/ui/uicomponents.hpp"

namespace ef {

void RegisterUiComponents() {}

}  // namespace ef
