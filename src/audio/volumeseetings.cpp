/*
 * Sets the volumes of two audio sources, one for music and one for effects, from two sliders and a
 * mute toggle. Start looks up the sources before it touches the sliders, because it applies each
 * slider's current value at once and a source not yet found would be skipped. Afterwards slider
 * moves, the mute button and the described actions all go through the same few methods.
 */
#include "audio/volumeseetings.hpp"

#include <algorithm>

#include "platform/audio/audiosource.hpp"
#include "platform/gameobject.hpp"
#include "platform/log.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/slider.hpp"
#include "platform/ui/textlabel.hpp"

namespace {
// An unset reference and an object without an audio source end alike: an error is logged and null
// returned, which the volume setters then skip.
ef::AudioSource* sourceOf(const ef::ObjectRef& obj, const char* field) {
    ef::AudioSource* src = obj ? obj->Get<ef::AudioSource>() : nullptr;
    if (src)
        ef::Log::Info(std::string("VolumeSeetings: ") + field + " audio source found");
    else
        ef::Log::Error(std::string("VolumeSeetings: no audio source on ") + field);
    return src;
}
}  // namespace

void VolumeSeetings::ChangeVolume(float volume) {
    if (audioBackground) audioBackground->SetVolume(std::clamp(volume, 0.0f, 1.0f));
}

void VolumeSeetings::ChangeSoundVolume(float soundvolume) {
    if (soundManager) soundManager->SetVolume(std::clamp(soundvolume, 0.0f, 1.0f));
}

// Muting stores no volumes. Unmuting reads the sliders as they stand at that moment, so a slider
// moved in the meantime decides the new level.
void VolumeSeetings::ToggleMute() {
    const bool wasMuted = isMuted;
    isMuted = !isMuted;
    if (wasMuted) {
        if (volumeSlider) ChangeVolume(volumeSlider->value());
        if (soundSlider) ChangeSoundVolume(soundSlider->value());
    } else {
        if (audioBackground) audioBackground->SetVolume(0);
        if (soundManager) soundManager->SetVolume(0);
    }
    showMute();
}

void VolumeSeetings::Start() {
    audioBackground = sourceOf(Musicgameobj, "Musicgameobj");
    soundManager = sourceOf(Soundeffectgameobj, "Soundeffectgameobj");
    // The listeners capture this script; a slider of another object may outlive it, so each
    // looks the script up again through a reference that reads none once it is gone.
    ef::Ref<VolumeSeetings> self = this;
    if (volumeSlider) {
        volumeSlider->AddListener([self](float v) {
            if (self) self->ChangeVolume(v);
        });
        ChangeVolume(volumeSlider->value());
    }
    if (soundSlider) {
        soundSlider->AddListener([self](float v) {
            if (self) self->ChangeSoundVolume(v);
        });
        ChangeSoundVolume(soundSlider->value());
    }
    // The button sits on this script's own object, so its listener captures the script directly,
    // unlike those of the sliders.
    if (auto* mute = GetComponent<ef::Button>()) mute->AddListener([this] { ToggleMute(); });
    showMute();
}

// Runs at the start and after each toggle to keep the label in step with isMuted; a panel without
// a text label is simply skipped.
void VolumeSeetings::showMute() {
    if (auto* label = GetComponent<ef::TextLabel>())
        label->SetText(isMuted ? mutedLabel : unmutedLabel);
}

void VolumeSeetings::Describe(ef::Describer& d) {
    d.field("Musicgameobj", Musicgameobj);
    d.field("Soundeffectgameobj", Soundeffectgameobj);
    d.field("volumeSlider", volumeSlider);
    d.field("soundSlider", soundSlider);
    d.field("mutedLabel", mutedLabel);
    d.field("unmutedLabel", unmutedLabel);
    d.action("ChangeVolume", [this](float v) { ChangeVolume(v); });
    d.action("ChangeSoundVolume", [this](float v) { ChangeSoundVolume(v); });
    d.action("ToggleMute", [this] { ToggleMute(); });
}
