/*
 * Registers the AudioSource script type with ScriptFactory under its class name.
 */
#include "platform/audio/audiocomponents.hpp"

#include "platform/audio/audiosource.hpp"
#include "platform/scriptfactory.hpp"

namespace ef {

void RegisterAudioComponents() { ScriptFactory::Register<AudioSource>("AudioSource"); }

}  // namespace ef
