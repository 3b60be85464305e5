// The settings panel: sliders set the two sources, the mute button silences both.
#include "audio/volumeseetings.hpp"

#include <gtest/gtest.h>

#include "platform/audio/audiosource.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/slider.hpp"
#include "platform/ui/text.hpp"
#include "support/game/gamefixture.hpp"

namespace {

using nlohmann::json;

// The button, its label and the settings component share the object Mute, while the sliders and
// the sources are objects of their own that the component refers to by name.
class Settings : public GameFixture {
  protected:
    // Both sources start at 1 and the sliders at 0.6 and 0.3, so volumes equal to the sliders'
    // show that the component applied them at the start. Without the effects source its field is
    // null, but its slider is still there.
    void Load(bool withEffects = true) {
        json objects = json::array();
        objects.push_back(
            {{"name", "Music"}, {"components", {{{"type", "AudioSource"}, {"volume", 1}}}}});
        if (withEffects)
            objects.push_back(
                {{"name", "Effects"}, {"components", {{{"type", "AudioSource"}, {"volume", 1}}}}});
        auto slider = [](const char* name, float v) {
            return json{{"name", name},
                        {"components", {{{"type", "UIRect"}}, {{"type", "Slider"}, {"value", v}}}}};
        };
        objects.push_back(slider("MusicSlider", 0.6f));
        objects.push_back(slider("SoundSlider", 0.3f));
        objects.push_back({{"name", "Mute"},
                           {"components",
                            {{{"type", "UIRect"}},
                             {{"type", "Button"}},
                             {{"type", "Text"}, {"text", "MUTE"}},
                             {{"type", "VolumeSeetings"},
                              {"Musicgameobj", "Music"},
                              {"Soundeffectgameobj", withEffects ? json("Effects") : json()},
                              {"volumeSlider", "MusicSlider"},
                              {"soundSlider", "SoundSlider"}}}}});
        LoadScene(json{{"objects", objects}}.dump());
        Step();
    }
    float Volume(const char* o) { return Obj(o)->Get<ef::AudioSource>()->volume; }
    ef::Slider* SliderOf(const char* o) { return Obj(o)->Get<ef::Slider>(); }
    // The scene data gives the button no action, so a click has an effect only if the component
    // has attached itself to it.
    void PressMute() { Obj("Mute")->Get<ef::Button>()->Click(); }
    std::string MuteLabel() { return Obj("Mute")->Get<ef::Text>()->text(); }
};

TEST_F(Settings, SlidersSetTheSourcesClampedAndTheMuteButtonSilencesBoth) {
    Load();
    EXPECT_FLOAT_EQ(Volume("Music"), 0.6f);
    EXPECT_FLOAT_EQ(Volume("Effects"), 0.3f);
    // Called directly with values outside 0 to 1, so the clamping tested is that of the
    // component's own methods: 1.7 becomes 1 and -2 becomes 0.
    Obj("Mute")->Get<VolumeSeetings>()->ChangeVolume(1.7f);
    EXPECT_FLOAT_EQ(Volume("Music"), 1.0f);
    Obj("Mute")->Get<VolumeSeetings>()->ChangeSoundVolume(-2);
    EXPECT_FLOAT_EQ(Volume("Effects"), 0.0f);

    // Puts both sliders at known values, since ending the mute takes the volumes from them.
    SliderOf("MusicSlider")->SetValue(0.6f);
    SliderOf("SoundSlider")->SetValue(0.3f);
    EXPECT_EQ(MuteLabel(), "MUTE: OFF");  // the button says whether the mute is on
    PressMute();
    EXPECT_EQ(MuteLabel(), "MUTE: ON");
    EXPECT_FLOAT_EQ(Volume("Music"), 0);
    EXPECT_FLOAT_EQ(Volume("Effects"), 0);
    // While muted a slider still sets its source at once: the listeners do not look at the mute.
    SliderOf("SoundSlider")->SetValue(0.8f);
    EXPECT_FLOAT_EQ(Volume("Effects"), 0.8f);
    EXPECT_FLOAT_EQ(Volume("Music"), 0);
    // The effects return at 0.8, the value set during the mute, not at the 0.3 from before it.
    PressMute();  // both slider values back, the mute cleared
    EXPECT_FLOAT_EQ(Volume("Music"), 0.6f);
    EXPECT_FLOAT_EQ(Volume("Effects"), 0.8f);
    EXPECT_FALSE(Obj("Mute")->Get<VolumeSeetings>()->isMuted);
    EXPECT_EQ(MuteLabel(), "MUTE: OFF");
}

// The missing source must not stop the component from setting itself up: the music slider still
// works, and the mute still silences the one source there is.
TEST_F(Settings, AMissingSourceIsAnErrorNamingTheFieldAndTheRestWorks) {
    Load(false);
    EXPECT_TRUE(log.contains("Soundeffectgameobj", ef::LogLevel::Error));
    SliderOf("MusicSlider")->SetValue(0.2f);
    EXPECT_FLOAT_EQ(Volume("Music"), 0.2f);
    PressMute();
    EXPECT_FLOAT_EQ(Volume("Music"), 0);
}

}  // namespace
