#pragma once
/// The music of a scene, on the object whose audio source loops the place's tune (the menus',
/// or a level's). In a level it crossfades to the boss tune while a boss lives and back once
/// none does, with the rumble of "boss1spawn" as the first boss comes; big sounds duck it for
/// a moment (Duck). Sound only: it reads the enemies and
/// changes nothing in play.
#include <string>

#include "platform/audio/audioclip.hpp"
#include "platform/audio/audiosource.hpp"
#include "platform/script.hpp"
#include "platform/sharedvalues.hpp"

class placemusic : public ef::Script {
  public:
    std::string bossclip;      ///< resource path of the boss tune; empty: the place's tune plays on
    float fadeseconds = 1.5f;  ///< length of the crossfade, real seconds

    /// Lowers the music to 1 - depth of its level for seconds (real time), then lets it back up.
    /// A deeper or longer duck than the one running wins.
    static void Duck(float depth, float seconds);

    /// The duck, shared: the sound that asks for it need not know the scene's music.
    static inline float duckdepth = 0, duckleft = 0;
    static void ListShared(ef::SharedValues& v);

    /// How much of the boss tune is heard: 0 only the place's, 1 only the boss's.
    float bossShare() const { return bossShare_; }
    /// The music's level under the duck now, 0..1.
    float duckLevel() const { return duck_; }

    void Start() override;
    void Update() override;
    void Describe(ef::Describer& d) override;

  private:
    void apply();

    ef::AudioSource* source_ = nullptr;
    const ef::AudioClip* boss_ = nullptr;
    int bossVoice_ = 0;
    float bossShare_ = 0, duck_ = 1;
    bool bossSeen_ = false;  ///< a boss lived last frame
};
