#include "platform/audio/audiocomponents.hpp"

namespace ef {

void RegisterAudioComponents() {}

}  // namespace ef
