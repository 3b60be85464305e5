// The scene's music: the place's tune, the boss tune crossfaded in while a boss lives and out
// once none does, and the duck under big sounds.
#include "audio/placemusic.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "audio/soundmanager.hpp"
#include "enemies/enemy.hpp"
#include "platform/log.hpp"
#include "platform/scene.hpp"
#include "platform/session.hpp"
#include "platform/templates.hpp"
#include "support/game/gamefixture.hpp"

namespace {

using json = nlohmann::json;

// The constructor loads the scene and takes `music` from it once. A test that loads another scene
// must look the component up again before using it.
class PlaceMusic : public GameFixture {
  protected:
    // The expected numbers in the tests come from this scene: the place's tune plays at 0.5, and
    // `fadeseconds` is 1, so half a second after a boss arrives the crossfade is about half way.
    PlaceMusic() {
        LoadScene(R"({ "objects": [
            { "name": "Sounds", "components": [ { "type": "AudioSource" }, { "type": "soundmanager" } ] },
            { "name": "Music", "components": [
                { "type": "AudioSource", "clip": "Sounds/music-meadow", "loop": true, "playOnAwake": true, "volume": 0.5 },
                { "type": "placemusic", "bossclip": "Sounds/music-boss", "fadeseconds": 1 } ] } ] })");
        Step();
        music = Obj("Music")->Get<placemusic>();
    }
    /// The volume a clip's playing voice has now; -1 when none plays.
    float Heard(const std::string& clip) const {
        // The list of plays also keeps voices that have ended, so a matching clip counts only
        // while its voice still plays. That separates a voice faded to 0, which returns 0, from
        // one that has stopped, which returns -1; the tests rely on the difference.
        for (const ef::AudioPlay& p : audio.plays())
            if (p.clip == clip && audio.Playing(p.voice)) return audio.volumeOf(p.voice);
        return -1;
    }
    // Differs from the grunt in the first test by the `boss` flag, while both carry the Monster
    // tag. The flag must bring the boss tune, not the tag.
    ef::GameObject* Boss() {
        return SpawnDefined(
            "boss",
            json{{"name", "boss"},
                 {"tag", "Monster"},
                 {"components", {{{"type", "Enemy"}, {"maxHealth", 100}, {"boss", true}}}}});
    }
    placemusic* music = nullptr;
};

TEST_F(PlaceMusic, ABossBringsItsTuneInAndTakesItAwayWhenItGoes) {
    EXPECT_FLOAT_EQ(Heard("music-meadow"), 0.5f);
    EXPECT_EQ(Heard("music-boss"), -1) << "no boss, no boss tune";
    SpawnDefined("grunt", json{{"name", "grunt"},
                               {"tag", "Monster"},
                               {"components", {{{"type", "Enemy"}, {"maxHealth", 10}}}}});
    // Half the fade time: had the grunt counted as a boss, its tune would already be playing by
    // now.
    StepSeconds(0.5f);
    EXPECT_EQ(Heard("music-boss"), -1) << "a plain enemy is no boss";

    ef::GameObject* boss = Boss();
    StepSeconds(0.5f);
    EXPECT_EQ(Played("boss1spawn"), 1) << "a boss arrives with a rumble";
    // Half way: both heard, the sum of their powers as before (under the rumble's duck).
    const float place = Heard("music-meadow"), bossTune = Heard("music-boss");
    EXPECT_GT(place, 0.1f);
    EXPECT_GT(bossTune, 0.1f);
    // The fade keeps the sum of the squared volumes constant, not the sum of the volumes. Without
    // a duck the level would be 0.5, and two equal shares would be about 0.354 each: 0.125 + 0.125
    // = 0.25 = 0.5 * 0.5. The duck lowers the level for both tunes alike, so it is multiplied in
    // first.
    const float level = 0.5f * music->duckLevel();
    EXPECT_LT(music->duckLevel(), 1) << "the rumble ducks the music";
    EXPECT_NEAR(place * place + bossTune * bossTune, level * level, 0.01f);
    // Long enough for the rest of the fade and for the rumble's duck to end, so the boss tune can
    // be compared with the full 0.5.
    StepSeconds(2.0f);
    EXPECT_NEAR(Heard("music-meadow"), 0, 1e-4f) << "the place's tune goes on under it, silent";
    EXPECT_FLOAT_EQ(Heard("music-boss"), 0.5f);

    // Only the flag is set here, and the test destroys nothing itself: a boss counts as gone once
    // it is dead. The 1.1 seconds just outlast the one-second fade.
    boss->Get<Enemy>()->death = true;
    StepSeconds(1.1f);
    EXPECT_FLOAT_EQ(Heard("music-meadow"), 0.5f);
    EXPECT_EQ(Heard("music-boss"), -1) << "the boss tune stops once faded out";
    EXPECT_EQ(music->bossShare(), 0);
    Boss();
    StepSeconds(0.1f);
    EXPECT_EQ(Played("boss1spawn"), 2) << "and so does the next";
}

// The volume set on the source is the level that the fade shares out, not the volume of the
// place's voice alone. With the boss tune fully in, 0.2 must reach that tune within one frame,
// while the place's voice stays at 0.
TEST_F(PlaceMusic, TheMusicSliderStillRulesBothTunes) {
    Boss();
    StepSeconds(2.2f);
    Obj("Music")->Get<ef::AudioSource>()->SetVolume(0.2f);
    Step();
    EXPECT_NEAR(Heard("music-boss"), 0.2f, 1e-4f);
    EXPECT_NEAR(Heard("music-meadow"), 0, 1e-4f);
}

TEST_F(PlaceMusic, BigSoundsDuckTheMusicBrieflyAndSmallOnesDoNot) {
    soundmanager::PlaySound("auto1");
    StepSeconds(0.1f);
    EXPECT_FLOAT_EQ(Heard("music-meadow"), 0.5f) << "a swish leaves the music alone";

    // The duck falls fast and recovers slowly: within 0.1 s the tune is below 0.3, and 1.3 s after
    // the hit it is back at exactly 0.5.
    soundmanager::PlaySound("hugemonsterattack");
    StepSeconds(0.1f);
    EXPECT_LT(Heard("music-meadow"), 0.3f) << "down at once under the hit";
    StepSeconds(1.2f);
    EXPECT_FLOAT_EQ(Heard("music-meadow"), 0.5f) << "and back up within a second";

    // The fanfare ducks deeper and longer, and a hit during it does not cut it short.
    soundmanager::PlaySound("victory");
    // The hit comes 0.3 s into the fanfare. At 1.3 s, when a hit alone would have let the music
    // back up, it must still be under 0.2; at 2.9 s it must be full again. A hit that replaced the
    // running duck with its own shorter one would fail the first check.
    StepSeconds(0.3f);
    soundmanager::PlaySound("groth2");
    StepSeconds(1.0f);
    EXPECT_LT(Heard("music-meadow"), 0.2f);
    StepSeconds(1.6f);
    EXPECT_FLOAT_EQ(Heard("music-meadow"), 0.5f);
}

// This scene has no sound manager, so asking for the boss rumble would log a warning. The zero
// count therefore shows that without a `bossclip` the rumble is left out along with the tune.
TEST_F(PlaceMusic, AMenuWithoutABossTuneKeepsItsOwn) {
    LoadScene(R"({ "objects": [ { "name": "Music", "components": [
        { "type": "AudioSource", "clip": "Sounds/music", "loop": true, "playOnAwake": true },
        { "type": "placemusic" } ] } ] })",
              "menu");
    Step();
    Boss();
    StepSeconds(2);
    EXPECT_FLOAT_EQ(Heard("music"), 1);
    EXPECT_EQ(log.count(ef::LogLevel::Warning), 0);
}

// The shipped levels: each plays its place's tune, a boss dropped in brings the boss tune with
// its rumble, and its end brings the place back.
TEST(PlaceMusicInTheLevels, EachPlaceHasItsTuneAndABossItsOwn) {
    const struct {
        const char* scene;
        const char* tune;
    } places[] = {{"level3", "music-meadow"},  {"level4", "music-castle"},
                  {"level5", "music-forest"},  {"level6", "music-cavern"},
                  {"level7", "music-volcano"}, {"levelbonus", "music-volcano"}};
    const auto data = std::filesystem::temp_directory_path() / "eightfold-placemusic";
    for (const auto& place : places) {
        SCOPED_TRACE(place.scene);
        GameFixture::ResetGameState();
        // Made anew for each level, so the plays counted below belong to that level alone. It is
        // declared before the session and so is destroyed after it.
        ef::NullAudio audio;
        ef::AudioBackend::SetCurrent(&audio);
        ef::LogCapture quiet;
        ef::Session session(GameFixture::HeadlessRun(place.scene, data));
        ASSERT_TRUE(session.Init());
        ASSERT_TRUE(session.LoadStartScene());
        ef::Engine& engine = session.engine();
        auto run = [&](float seconds) {
            for (int i = 0; i < static_cast<int>(seconds * 60); ++i) engine.RunFrame(1.0f / 60);
        };
        // Counts looping voices only, which leaves one-shot effects out. If several match, the
        // last one started gives the volume; -1 means none is playing.
        auto heard = [&](const std::string& clip) {
            float v = -1;
            for (const ef::AudioPlay& p : audio.plays())
                if (p.clip == clip && p.loop() && audio.Playing(p.voice))
                    v = audio.volumeOf(p.voice);
            return v;
        };
        run(0.2f);
        EXPECT_GT(heard(place.tune), 0.1f);
        EXPECT_EQ(heard("music-boss"), -1);

        const ef::GameObject* hero = ef::FindWithTag("Player");
        ASSERT_NE(hero, nullptr);
        std::string error;
        const ef::TemplateRef gorrak = ef::Templates::Get("gorrak", error);
        ASSERT_TRUE(gorrak) << error;
        ef::GameObject* boss = ef::Spawn(gorrak, hero->transform().position() + ef::Vec3(12, 0, 0));
        ASSERT_NE(boss, nullptr);
        // Three seconds are 180 frames, time for the fade and the rumble to pass. The limits are
        // loose because each level sets its own music volume.
        run(3);
        EXPECT_GT(heard("music-boss"), 0.1f);
        EXPECT_LT(heard(place.tune), 0.01f);
        EXPECT_EQ(std::count_if(audio.plays().begin(), audio.plays().end(),
                                [](const ef::AudioPlay& p) { return p.clip == "boss1spawn"; }),
                  1);
        // Removes the boss outright instead of setting its death flag, the other way a boss can
        // go; the place's tune must return here too.
        ef::Destroy(boss);
        run(3);
        EXPECT_GT(heard(place.tune), 0.1f);
        EXPECT_EQ(heard("music-boss"), -1);
    }
    // All the rounds share this folder, so it is removed only after the last session has closed.
    std::filesystem::remove_all(data);
}

}  // namespace
