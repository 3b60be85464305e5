/*
 * Turns a sound's name into a voice on one shared audio source. A table ties each name to a static
 * clip pointer; Start fills those pointers and then publishes the source of its own object for
 * later requests. PlaySound finds the name in that table, limits how many voices of the clip
 * overlap, and consults a second, shorter table for the pan and for the duck it asks of
 * placemusic.
 */
#include "audio/soundmanager.hpp"

#include <algorithm>
#include <iterator>

#include "audio/placemusic.hpp"
#include "platform/audio/audioclips.hpp"
#include "platform/log.hpp"
#include "platform/render/camera.hpp"
#include "platform/scene.hpp"

namespace {

struct Sound {
    const char* name;  ///< both the key PlaySound takes and the clip's resource path
    soundmanager::Clip* clip;
};

// Loaded in this order.
const Sound kSounds[] = {
    {"slice1", &soundmanager::attack1},
    {"slice2", &soundmanager::attack2},
    {"slice3", &soundmanager::attack3},
    {"slice4", &soundmanager::attack4},
    {"auto1", &soundmanager::auto1},
    {"auto2", &soundmanager::auto2},
    {"auto3", &soundmanager::auto3},
    {"auto4", &soundmanager::auto4},
    {"auto5", &soundmanager::auto5},
    {"walking", &soundmanager::walking},
    {"jump2", &soundmanager::jump2},
    {"jumpout", &soundmanager::jumpout},
    {"ghost", &soundmanager::ghost},
    {"slice5", &soundmanager::attack5},
    {"slideA", &soundmanager::slideASound},
    {"groth1", &soundmanager::grothattack1},
    {"groth2", &soundmanager::grothattack2},
    {"monster-death", &soundmanager::monsterdeath},
    {"kaeln-water1", &soundmanager::attackwater1},
    {"kaeln-water2", &soundmanager::attackwater2},
    {"kaelndrake", &soundmanager::attackdrake},
    {"qorvik-slice1", &soundmanager::qorvikattack1},
    {"qorvik-special1", &soundmanager::qorvikattacks1},
    {"qorvik-special2", &soundmanager::qorvikattacks2},
    {"boss1spawn", &soundmanager::boss1spawnSound},
    {"ButtonClick", &soundmanager::ButtonClickSound},
    {"dash1", &soundmanager::dash1Sound},
    {"drakefire", &soundmanager::drakefireSound},
    {"EnemySpawn", &soundmanager::EnemySpawnSound},
    {"fire2", &soundmanager::fire2Sound},
    {"gold", &soundmanager::goldSound},
    {"HItEnemy", &soundmanager::HItEnemySound},
    {"hugemonsterattack", &soundmanager::hugemonsterattackSound},
    {"grothanspecial4", &soundmanager::grothanspecial4Sound},
    {"jump", &soundmanager::jumpSound},
    {"monsterdie", &soundmanager::monsterdieSound},
    {"run", &soundmanager::runSound},
    {"SlashB", &soundmanager::SlashBSound},
    {"slashD", &soundmanager::SlashDSound},
    {"SlashE", &soundmanager::SlashESound},
    {"SlashG", &soundmanager::SlashGSound},
    {"victory", &soundmanager::victorySound},
    {"qorviksattack4", &soundmanager::qorviksattack4Sound},
    {"qorvikuattack2", &soundmanager::qorvikuattack2Sound},
    {"qorvikuexpolosion", &soundmanager::qorvikuexpolosionSound},
    {"whooch1", &soundmanager::whooch1Sound},
    {"whooch2", &soundmanager::whooch2Sound},
};
// Stops the build when a row is added or lost without this number being changed too. Loading,
// lookup and sharing all walk the same table, so a clip missing from it is never loaded here.
static_assert(std::size(kSounds) == 47);

// How a sound sits in the mix beside its clip: heard from the middle, and how deep and long
// it ducks the music (the big hits, the victory fanfare).
struct MixPlace {
    // Matched against the requested name; a sound without a row is panned by its place and leaves
    // the music alone.
    const char* name;
    bool centred;
    // The duck is the share taken off the music: 0.7 leaves it at 0.3 of its level. A depth of 0
    // asks for no duck at all.
    float duck, duckSeconds;
};
const MixPlace kMixPlaces[] = {
    {"victory", true, 0.7f, 2.0f},
    {"boss1spawn", true, 0.5f, 1.4f},
    {"ButtonClick", true, 0, 0},
    {"hugemonsterattack", false, 0.45f, 0.5f},
    {"grothanspecial4", false, 0.4f, 0.5f},
    {"groth2", false, 0.35f, 0.4f},
    {"qorvikuexpolosion", false, 0.45f, 0.6f},
};

/// Never hard to one side: a sound at the screen's edge still reaches both ears a little.
constexpr float kWidestPan = 0.6f;

// Maps the screen's width to -1..1 and then narrows it: three quarters across gives 2 * 0.75 - 1 =
// 0.5, times 0.6 = 0.3. Places beyond the edges are clamped first, so they end at -0.6 or 0.6.
// With no main camera the sound stays in the middle.
float panOf(const ef::Vec3& at) {
    const ef::Camera* camera = ef::Camera::main();
    if (!camera) return 0;
    const float x = camera->WorldToScreen(ef::Vec2{at.x, at.y}).x;
    return std::clamp(2 * x / ef::Camera::kScreenWidth - 1, -1.0f, 1.0f) * kWidestPan;
}

}  // namespace

void soundmanager::Start() {
    for (const Sound& s : kSounds) *s.clip = ef::AudioClips::Load(s.name);
    audioSrc = GetComponent<ef::AudioSource>();
}

// When a newer manager has already put its own source in audioSrc, the older one's end leaves that
// source in place.
void soundmanager::OnDestroy() {
    // The source dies with this object; later requests must not reach it.
    if (audioSrc.object() == &gameObject()) audioSrc = {};
}

// With no object tagged Player the place falls back to the world's origin, which still goes
// through the camera for its pan.
void soundmanager::PlaySound(const std::string& clip) {
    const ef::GameObject* hero = ef::FindWithTag("Player");
    PlaySound(clip, hero ? hero->transform().position() : ef::Vec3{});
}

void soundmanager::PlaySound(const std::string& clip, const ef::Vec3& at) {
    const Sound* s = std::find_if(std::begin(kSounds), std::end(kSounds),
                                  [&](const Sound& x) { return clip == x.name; });
    if (s == std::end(kSounds)) {
        ef::Log::Warning("Sound clip not found: " + clip);
        return;
    }
    if (!audioSrc) {
        ef::Log::Warning("No sound manager to play sound: " + clip);
        return;
    }
    // At three voices of the clip a further request is dropped without a warning. Returning here
    // also skips the duck, so a sound that is not played does not lower the music.
    if (audioSrc->playingCount(*s->clip) >= kVoicesPerClip) return;
    const MixPlace* mix = std::find_if(std::begin(kMixPlaces), std::end(kMixPlaces),
                                       [&](const MixPlace& m) { return clip == m.name; });
    // The end of the table has to be tested before the row is read, since most sounds have none.
    const bool placed = mix == std::end(kMixPlaces) || !mix->centred;
    audioSrc->PlayOneShot(*s->clip, 1, placed ? panOf(at) : 0);
    if (mix != std::end(kMixPlaces) && mix->duck > 0) placemusic::Duck(mix->duck, mix->duckSeconds);
}

// Without a source the call does nothing, and the value is not kept for a manager that starts
// later.
void soundmanager::ChangeVolume(float volume) {
    if (audioSrc) audioSrc->SetVolume(std::clamp(volume, 0.0f, 1.0f));
}

void soundmanager::ListShared(ef::SharedValues& v) {
    v(audioSrc);
    for (const Sound& s : kSounds) v(*s.clip);
}

// The action captures no object because ChangeVolume is static: it acts on the shared source,
// whichever manager that came from.
void soundmanager::Describe(ef::Describer& d) {
    d.action("ChangeVolume", [](float volume) { ChangeVolume(volume); });
}
