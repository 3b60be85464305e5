// Audio sources playing through the recording backend.
#include "platform/audio/audiosource.hpp"

#include <gtest/gtest.h>

#include "platform/audio/audioclips.hpp"
#include "platform/audio/nullaudio.hpp"
#include "support/enginefixture.hpp"

namespace {

// Plays sounds through audio sources in a test engine and reads back what the backend was asked to
// do: plays, stops, and the volume, pan and state of a voice. The fixture makes its own backend
// current, so a source made by Source() plays into `audio`, and the tests index plays() and
// stops() in the order of the calls. Step() runs the engine's frames; sounds run out there, and
// sources pick up directly written volumes or a new backend. The current backend is one global
// setting, which some tests switch midway.
class AudioSourceTest : public EngineFixture {
  protected:
    // The body runs after the members are built, so `audio` is complete before it becomes current.
    AudioSourceTest() { ef::AudioBackend::SetCurrent(&audio); }

    ef::AudioSource* Source(float volume = 1) {
        auto* s = engine.world().CreateObject("Speaker")->AddComponent<ef::AudioSource>();
        s->SetVolume(volume);
        return s;
    }

    ef::NullAudio audio;  // unsets itself before the engine goes
    const ef::AudioClip* gold = ef::AudioClips::Load("gold");
    const ef::AudioClip* jump = ef::AudioClips::Load("jump");
    const ef::AudioClip* music = ef::AudioClips::Load("Sounds/music");
};

TEST_F(AudioSourceTest, OneShotsPlayAtTheSourceVolumeAndOverlap) {
    ef::AudioSource* src = Source(0.5f);
    src->PlayOneShot(gold);
    // The call's scale multiplies the source's volume: 0.5 times 0.5 gives the 0.25 expected
    // below.
    src->PlayOneShot(jump, 0.5f);
    // A null clip leaves no record, so the count stays at two.
    src->PlayOneShot(nullptr);
    ASSERT_EQ(audio.plays().size(), 2u);
    EXPECT_EQ(audio.plays()[0].clip, "gold");
    EXPECT_FLOAT_EQ(audio.plays()[0].volume, 0.5f);
    EXPECT_TRUE(audio.plays()[0].oneShot());
    EXPECT_EQ(audio.plays()[1].clip, "jump");
    EXPECT_FLOAT_EQ(audio.plays()[1].volume, 0.25f);
    // The second did not cut the first.
    EXPECT_TRUE(audio.Playing(audio.plays()[0].voice));
    EXPECT_TRUE(audio.Playing(audio.plays()[1].voice));
    EXPECT_TRUE(audio.stops().empty());
    // One-shots are not the source's own clip.
    EXPECT_FALSE(src->isPlaying());
}

TEST_F(AudioSourceTest, PlayRestartsTheOwnClipAndLeavesOneShotsAlone) {
    ef::AudioSource* src = Source();
    src->SetClip(music);
    src->loop = true;
    // The order fixes the indices below: the one-shot is plays()[0], the first Play() is [1] and
    // the restart is [2].
    src->PlayOneShot(gold);
    src->Play();
    src->Play();
    ASSERT_EQ(audio.plays().size(), 3u);
    EXPECT_TRUE(audio.plays()[1].loop());
    // The one stop so far is the first Play()'s voice, ended by the second Play().
    ASSERT_EQ(audio.stops().size(), 1u);
    EXPECT_EQ(audio.stops()[0].voice, audio.plays()[1].voice);
    EXPECT_TRUE(audio.Playing(audio.plays()[0].voice));
    EXPECT_TRUE(src->isPlaying());

    src->Stop();
    EXPECT_FALSE(src->isPlaying());
    EXPECT_FALSE(audio.Playing(audio.plays()[0].voice));  // Stop ends one-shots too
    // One stop from the restart, then two from Stop(): the looping voice and the one-shot.
    EXPECT_EQ(audio.stops().size(), 3u);
}

TEST_F(AudioSourceTest, AVolumeChangeReachesWhatIsPlaying) {
    ef::AudioSource* src = Source(0.8f);
    src->SetClip(music);
    src->loop = true;
    src->Play();
    src->PlayOneShot(gold, 0.5f);
    const int song = audio.plays()[0].voice, ding = audio.plays()[1].voice;

    src->SetVolume(0);  // the mute button
    EXPECT_FLOAT_EQ(audio.volumeOf(song), 0);
    EXPECT_FLOAT_EQ(audio.volumeOf(ding), 0);
    // The volume is clamped to 1. Muting kept both voices and their scales, so the song returns at
    // 1 and the one-shot at 1 times 0.5.
    src->SetVolume(3);
    EXPECT_FLOAT_EQ(src->volume, 1);
    EXPECT_FLOAT_EQ(audio.volumeOf(song), 1);
    EXPECT_FLOAT_EQ(audio.volumeOf(ding), 0.5f);

    // Written directly, the volume is picked up at the source's next frame.
    src->volume = 0.25f;
    EXPECT_FLOAT_EQ(audio.volumeOf(song), 1);
    Step();
    EXPECT_FLOAT_EQ(audio.volumeOf(song), 0.25f);
}

TEST_F(AudioSourceTest, PlayOnAwakeLoopsWhileActiveAndStopsWhenSwitchedOff) {
    LoadScene(R"({"objects": [{"name": "Music", "components": [
        {"type": "AudioSource", "clip": "Sounds/music", "loop": true, "playOnAwake": true, "volume": 0.6}]}]})");
    auto* src = Obj("Music")->Get<ef::AudioSource>();
    ASSERT_NE(src, nullptr);
    EXPECT_EQ(src->clip(), music);
    // Loading the scene is enough to start the clip; no frame has been stepped yet.
    ASSERT_EQ(audio.plays().size(), 1u);
    EXPECT_EQ(audio.plays()[0].clip, "music");
    EXPECT_TRUE(audio.plays()[0].loop());
    EXPECT_FLOAT_EQ(audio.plays()[0].volume, 0.6f);
    Step(600);  // ten seconds: a loop does not run out
    EXPECT_TRUE(src->isPlaying());

    Obj("Music")->SetActive(false);
    EXPECT_FALSE(src->isPlaying());
    EXPECT_EQ(audio.stops().size(), 1u);
    // An inactive source plays nothing, and says so.
    src->PlayOneShot(gold);
    EXPECT_EQ(audio.plays().size(), 1u);
    EXPECT_TRUE(log.contains("cannot play \"gold\"", ef::LogLevel::Warning));

    src->gameObject().SetActive(true);
    // Switching the object on again plays the clip anew because of playOnAwake. The refused
    // one-shot left no record, so the count goes from one to two.
    EXPECT_EQ(audio.plays().size(), 2u);
    EXPECT_TRUE(src->isPlaying());
}

TEST_F(AudioSourceTest, FinishedOneShotsAreNoLongerPlaying) {
    ef::AudioSource* src = Source();
    src->PlayOneShot(gold);
    const int voice = audio.plays()[0].voice;
    // The cast drops a part of a frame, so two more are added: a clip of 0.33 s gives 19 + 2 = 21
    // frames, or 0.35 s.
    Step(static_cast<int>(gold->seconds * 60) + 2);
    EXPECT_FALSE(audio.Playing(voice));
    src->Stop();
    EXPECT_TRUE(audio.stops().empty());  // nothing was left to stop
}

TEST_F(AudioSourceTest, TheDefaultBackendKeepsNoRecordOfPlays) {
    // Headless runs play through the default for hours: it must not remember each sound.
    ef::AudioBackend::SetCurrent(nullptr);
    // Setting a null backend selects this shared instance, so its lists must be empty whatever
    // played through it before.
    ef::NullAudio& quiet = ef::NullAudio::Default();
    ef::AudioSource* src = Source();
    for (int i = 0; i < 1000; ++i) {
        src->PlayOneShot(gold);
        Step();
    }
    EXPECT_TRUE(quiet.plays().empty());
    src->Stop();
    EXPECT_TRUE(quiet.stops().empty());
    EXPECT_TRUE(audio.plays().empty());  // nor did the test's own backend hear any of it
}

TEST(AudioBackendChoice, TheSilentBackendIsTheDefault) {
    EXPECT_EQ(&ef::AudioBackend::Current(), &ef::NullAudio::Default());
    {
        // `mine` dies at the end of the block while it is current. It must hand the place back to
        // the default, or Current() would refer to a dead object.
        ef::NullAudio mine;
        ef::AudioBackend::SetCurrent(&mine);
        EXPECT_EQ(&ef::AudioBackend::Current(), &mine);
    }
    EXPECT_EQ(&ef::AudioBackend::Current(), &ef::NullAudio::Default());
}

TEST_F(AudioSourceTest, ALoopGoesOnThroughTheBackendThatTookOverAndAOnceClipDoesNot) {
    // As the window opens its device after the first scene has started its music.
    ef::AudioSource* looped = Source(0.5f);
    looped->SetClip(music);
    looped->loop = true;
    looped->Play();
    ef::AudioSource* once = Source();
    once->SetClip(jump);
    once->Play();
    ef::NullAudio device;
    ef::AudioBackend::SetCurrent(&device);
    // The source finds the new backend in its own frame, so nothing reaches `device` before this
    // step.
    Step();
    ASSERT_EQ(device.plays().size(), 1u);
    EXPECT_EQ(device.plays()[0].clip, "music");
    EXPECT_TRUE(device.plays()[0].loop());
    EXPECT_FLOAT_EQ(device.plays()[0].volume, 0.5f);
    Step();
    EXPECT_EQ(device.plays().size(), 1u) << "started once, not every frame";
    looped->Stop();
    device.Clear();
    ef::AudioBackend::SetCurrent(&audio);
    Step();
    // The two plays are the music and the jump from before the switch; a third would mean the
    // stopped loop had started again.
    EXPECT_TRUE(audio.plays().size() == 2u) << "a stopped loop stays stopped";
    ef::AudioBackend::SetCurrent(nullptr);
}

TEST_F(AudioSourceTest, VoicesBesideTheOwnClipKeepTheirScalesAndCountsPerClip) {
    ef::AudioSource* src = Source(0.8f);
    src->SetClip(music);
    src->loop = true;
    src->Play();
    // The own clip's scale also reaches the voice already playing: 0.8 times 0.5 is 0.4.
    src->SetClipScale(0.5f);
    // The returned voice id is what SetVoiceScale and StopVoice take later. Its volume starts at
    // 0.8 times 0.25, or 0.2.
    const int boss = src->PlayLooped(gold, 0.25f);
    src->PlayOneShot(jump, 1, -0.5f);
    src->PlayOneShot(jump);
    EXPECT_FLOAT_EQ(audio.volumeOf(audio.plays()[0].voice), 0.4f);
    EXPECT_FLOAT_EQ(audio.volumeOf(boss), 0.2f);
    EXPECT_FLOAT_EQ(audio.panOf(audio.plays()[2].voice), -0.5f);
    EXPECT_EQ(src->playingCount(jump), 2);
    EXPECT_EQ(src->playingCount(music), 0) << "the own clip is no one-shot";
    // The source's volume (a slider) reaches every voice through its scale.
    src->SetVolume(0.4f);
    EXPECT_FLOAT_EQ(audio.volumeOf(audio.plays()[0].voice), 0.2f);
    EXPECT_FLOAT_EQ(audio.volumeOf(boss), 0.1f);
    // The new scale replaces the old 0.25 rather than multiplying it: 0.4 times 1 is 0.4.
    src->SetVoiceScale(boss, 1);
    EXPECT_FLOAT_EQ(audio.volumeOf(boss), 0.4f);
    src->StopVoice(boss);
    EXPECT_FALSE(audio.Playing(boss));
    EXPECT_TRUE(src->isPlaying());
}

}  // namespace
