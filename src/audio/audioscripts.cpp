#include "audio/audioscripts.hpp"

#include "audio/soundmanager.hpp"
#include "platform/scriptfactory.hpp"

void RegisterAudioScripts() {
    ef::ScriptFactory::Register<soundmanager>("soundmanager");
}
