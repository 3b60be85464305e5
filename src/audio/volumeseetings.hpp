#pragma once
/// The settings panel: music and effects volumes from two sliders, and a mute button (the
/// button on the panel's own object) that silences both; the button's label says whether the
/// mute is on. Nothing of it is saved.
#include <string>

#include "platform/objectref.hpp"
#include "platform/script.hpp"

namespace ef {
class AudioSource;
class Slider;
}  // namespace ef

class VolumeSeetings : public ef::Script {
  public:
    // --- scene data ---
    ef::ObjectRef Musicgameobj;        ///< the object whose audio source plays the music
    ef::ObjectRef Soundeffectgameobj;  ///< the object whose audio source plays the effects
    ef::Ref<ef::Slider> volumeSlider, soundSlider;
    /// The mute button's label (a text on the script's own object) while muted and while not.
    std::string mutedLabel = "MUTE: ON", unmutedLabel = "MUTE: OFF";

    // --- state ---
    ef::Ref<ef::AudioSource> audioBackground, soundManager;
    bool isMuted = false;

    /// Music volume, clamped to 0..1.
    void ChangeVolume(float volume);
    /// Effects volume, clamped to 0..1.
    void ChangeSoundVolume(float soundvolume);
    /// Mutes both sources, or brings back both slider values.
    void ToggleMute();

    void Start() override;
    void Describe(ef::Describer& d) override;

  private:
    void showMute();
};
