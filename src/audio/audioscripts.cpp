/*
 * Registers the audio scripts under fixed names and routes button clicks through soundmanager's
 * lookup by name, so a click with no manager alive only logs a warning.
 */
#include "audio/audioscripts.hpp"

#include "audio/placemusic.hpp"
#include "audio/soundmanager.hpp"
#include "audio/volumeseetings.hpp"
#include "platform/scriptfactory.hpp"
#include "platform/ui/button.hpp"

void RegisterAudioScripts() {
    ef::ScriptFactory::Register<soundmanager>("soundmanager");
    ef::ScriptFactory::Register<VolumeSeetings>("VolumeSeetings");
    ef::ScriptFactory::Register<placemusic>("placemusic");
    ef::Button::SetClickSound([] { soundmanager::PlaySound("ButtonClick"); });
}
