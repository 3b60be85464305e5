// Sound effects by name through the sound manager that started last.
#include "audio/soundmanager.hpp"

#include <gtest/gtest.h>

#include <string>

#include "platform/audio/nullaudio.hpp"
#include "support/game/gamefixture.hpp"

namespace {

// Objects are named by their index, Sounds0, Sounds1 and so on, so a test can pick out one
// manager. Differing volumes show which of them played a sound.
class SoundManagerTest : public GameFixture {
  protected:
    /// A scene of sound managers, one per volume, started in that order.
    void StartManagers(std::initializer_list<float> volumes) {
        nlohmann::json objects = nlohmann::json::array();
        int i = 0;
        for (float v : volumes)
            objects.push_back(
                {{"name", "Sounds" + std::to_string(i++)},
                 {"components",
                  {{{"type", "AudioSource"}, {"volume", v}}, {{"type", "soundmanager"}}}}});
        LoadScene(nlohmann::json{{"objects", objects}}.dump());
        Step();
    }
};

// Comparing each clip's path with the name expected for its variable catches two variables swapped
// at loading, which a check for null alone would miss.
TEST_F(SoundManagerTest, EveryClipLoadsIntoItsOwnVariable) {
    StartManagers({1});
    EXPECT_EQ(log.count(ef::LogLevel::Warning), 0);
    struct Row {
        soundmanager::Clip clip;
        const char* name;
    };
    const Row rows[] = {
        {soundmanager::attack1, "slice1"},
        {soundmanager::attack5, "slice5"},
        {soundmanager::auto5, "auto5"},
        {soundmanager::monsterdeath, "monster-death"},
        {soundmanager::qorvikattack1, "qorvik-slice1"},
        {soundmanager::qorvikattacks1, "qorvik-special1"},
        {soundmanager::SlashDSound, "slashD"},
        {soundmanager::HItEnemySound, "HItEnemy"},
        {soundmanager::goldSound, "gold"},
        {soundmanager::whooch2Sound, "whooch2"},
    };
    for (const Row& r : rows) {
        // Stops the test before the next line reads the path through a null clip.
        ASSERT_NE(r.clip, nullptr) << r.name;
        EXPECT_EQ(r.clip->path, r.name);
    }
}

// The clip names follow no single rule for capitals: slashD starts small and SlashB large. Folding
// the case or trimming spaces, as for "gold ", would make the refused rows play. The warning must
// quote the name just as it was asked for.
TEST_F(SoundManagerTest, NamesMatchExactlyWithCase) {
    StartManagers({1});
    struct Case {
        const char* asked;
        bool plays;
    };
    const Case cases[] = {{"slashD", true},        {"SlashD", false},  {"SlashB", true},
                          {"slashB", false},       {"HItEnemy", true}, {"HitEnemy", false},
                          {"monster-death", true}, {"Gold", false},    {"gold ", false}};
    for (const Case& c : cases) {
        // Both records are emptied for each row, so that the single play or the warning found
        // below can only come from this request.
        audio.Clear();
        log.clear();
        soundmanager::PlaySound(c.asked);
        if (c.plays) {
            ASSERT_EQ(audio.plays().size(), 1u) << c.asked;
            EXPECT_EQ(audio.plays()[0].clip, c.asked);
            EXPECT_TRUE(audio.plays()[0].oneShot());
        } else {
            EXPECT_TRUE(audio.plays().empty()) << c.asked;
            EXPECT_TRUE(log.contains(std::string("Sound clip not found: ") + c.asked,
                                     ef::LogLevel::Warning));
        }
    }
}

// Both voices must still be playing after the second request, so a repeat neither cuts off the
// first nor is merged with it. This needs `kVoicesPerClip` to be at least 2.
TEST_F(SoundManagerTest, RequestsInOneFrameOverlap) {
    StartManagers({1});
    soundmanager::PlaySound("gold");
    soundmanager::PlaySound("gold");
    ASSERT_EQ(audio.plays().size(), 2u);
    EXPECT_TRUE(audio.Playing(audio.plays()[0].voice));
    EXPECT_TRUE(audio.Playing(audio.plays()[1].voice));
}

// The volume of 0.7 shows that Sounds1 serves, as it started last. Once it is destroyed, Sounds0
// is still in the scene but does not take over: the next request plays nothing and warns.
TEST_F(SoundManagerTest, TheLastStartedManagerServesAndItsEndSilencesTheGame) {
    StartManagers({0.2f, 0.7f});
    soundmanager::PlaySound("gold");
    ASSERT_EQ(audio.plays().size(), 1u);
    EXPECT_FLOAT_EQ(audio.plays()[0].volume, 0.7f);

    ef::Destroy(Obj("Sounds1"));
    Step();
    audio.Clear();
    soundmanager::PlaySound("gold");
    EXPECT_TRUE(audio.plays().empty());
    EXPECT_TRUE(log.contains("gold", ef::LogLevel::Warning));
}

// Covers two cases: no manager has started yet, and the one that had started went away with its
// scene. In both, a request must return normally with a warning.
TEST_F(SoundManagerTest, WithoutAManagerASoundOnlyWarns) {
    soundmanager::PlaySound("jump2");
    EXPECT_TRUE(log.contains("jump2", ef::LogLevel::Warning));

    StartManagers({1});
    LoadScene(R"({ "objects": [ { "name": "Empty" } ] })", "next");
    audio.Clear();
    // The first half already logged a warning naming jump2, which would satisfy the last check if
    // it stayed in the log.
    log.clear();
    soundmanager::PlaySound("jump2");
    EXPECT_TRUE(audio.plays().empty());
    EXPECT_TRUE(log.contains("jump2", ef::LogLevel::Warning));
}

// Values beyond either end stop at that end, -0.5 at 0 and 2.5 at 1, while 0.3 and 1 itself pass
// unchanged. The result is read from the shared `audioSrc`, the source that effects play through.
TEST_F(SoundManagerTest, VolumeIsClampedToZeroOne) {
    StartManagers({1});
    struct Case {
        float asked, set;
    };
    for (Case c : {Case{-0.5f, 0}, Case{0.3f, 0.3f}, Case{1, 1}, Case{2.5f, 1}}) {
        // As a slider bound in scene data would call it.
        ASSERT_TRUE(Obj("Sounds0")->Get<soundmanager>()->CallAction("ChangeVolume", c.asked));
        EXPECT_FLOAT_EQ(soundmanager::audioSrc->volume, c.set) << c.asked;
    }
}

// The eight requests must exceed `kVoicesPerClip` for the cap to show. Requests over it are
// dropped, not queued, and leave no play behind. The count is cumulative, so the one play after
// the wait makes it the cap plus one.
TEST_F(SoundManagerTest, ACrowdOfOneSoundPlaysAFewVoicesAndOthersStillSound) {
    StartManagers({1});
    for (int i = 0; i < 8; ++i) soundmanager::PlaySound("monsterdie");
    soundmanager::PlaySound("gold");
    EXPECT_EQ(Played("monsterdie"), soundmanager::kVoicesPerClip);
    EXPECT_EQ(Played("gold"), 1) << "the cap is per clip";
    // Once those have finished, the clip plays again.
    StepSeconds(soundmanager::monsterdieSound->seconds + 0.1f);
    soundmanager::PlaySound("monsterdie");
    EXPECT_EQ(Played("monsterdie"), soundmanager::kVoicesPerClip + 1);
}

TEST_F(SoundManagerTest, EffectsArePannedByWhereTheyAreOnScreen) {
    // The camera at x 0 shows about 10.7 m either side; the hero stands left of the middle.
    LoadScene(R"({ "objects": [
        { "name": "Main Camera", "position": [0, 0, -10], "components": [ { "type": "Camera", "orthographicSize": 6 } ] },
        { "name": "Hero", "tag": "Player", "position": [-5, 0, 0] },
        { "name": "Sounds", "components": [ { "type": "AudioSource" }, { "type": "soundmanager" } ] } ] })");
    Step();
    struct Case {
        const char* what;
        const char* clip;
        bool at;
        ef::Vec3 where;
        float lo, hi;
    };
    // The pan stays within 0.6 either way. The hero at -5 is about 0.47 of the way to the left
    // edge, and that share of 0.6 is about -0.28, inside the first row's range. The point at -40
    // stops at -0.6, and a height of 3 does not move the sound sideways.
    const Case cases[] = {
        {"the hero's swing, from the hero", "auto1", false, {}, -0.5f, -0.1f},
        {"a death at the right edge", "monsterdie", true, {10.6f, 0, 0}, 0.55f, 0.6f},
        {"far off screen: no further than the edge", "EnemySpawn", true, {-40, 0, 0}, -0.6f, -0.6f},
        {"in the middle", "HItEnemy", true, {0, 3, 0}, 0, 0},
        {"victory belongs to no place", "victory", false, {}, 0, 0},
        {"nor does a button", "ButtonClick", true, {9, 0, 0}, 0, 0},
    };
    for (const Case& c : cases) {
        audio.Clear();
        // Without a place, a swing is heard from the hero, while victory stays in the middle. The
        // button's click stays there even when a place is given.
        if (c.at)
            soundmanager::PlaySound(c.clip, c.where);
        else
            soundmanager::PlaySound(c.clip);
        ASSERT_EQ(audio.plays().size(), 1u) << c.what;
        const float pan = audio.panOf(audio.plays()[0].voice);
        // The small margin absorbs rounding, which matters in the rows whose two limits are equal.
        EXPECT_GE(pan, c.lo - 1e-4f) << c.what;
        EXPECT_LE(pan, c.hi + 1e-4f) << c.what;
    }
}

}  // namespace
