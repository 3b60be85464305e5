#pragma once
/// Plays every sound effect of the game by name, through the audio source of the sound manager
/// that started last. Its clips and source are shared by the whole process.
#include <string>

#include "platform/audio/audioclip.hpp"
#include "platform/audio/audiosource.hpp"
#include "platform/math.hpp"
#include "platform/objectref.hpp"
#include "platform/script.hpp"
#include "platform/sharedvalues.hpp"

class soundmanager : public ef::Script {
  public:
    using Clip = const ef::AudioClip*;

    /// The source every effect plays through; none until a sound manager starts.
    static inline ef::Ref<ef::AudioSource> audioSrc;
    /// One clip per sound name, loaded from the resource path equal to the name.
    static inline Clip attack1 = nullptr, attack2 = nullptr, attack3 = nullptr, attack4 = nullptr,
                       auto1 = nullptr, auto2 = nullptr, auto3 = nullptr, auto4 = nullptr,
                       auto5 = nullptr, walking = nullptr, jump2 = nullptr, jumpout = nullptr,
                       ghost = nullptr, attack5 = nullptr, slideASound = nullptr,
                       grothattack1 = nullptr, grothattack2 = nullptr, monsterdeath = nullptr,
                       attackwater1 = nullptr, attackwater2 = nullptr, attackdrake = nullptr,
                       qorvikattack1 = nullptr, qorvikattacks1 = nullptr, qorvikattacks2 = nullptr,
                       boss1spawnSound = nullptr, ButtonClickSound = nullptr, dash1Sound = nullptr,
                       drakefireSound = nullptr, EnemySpawnSound = nullptr, fire2Sound = nullptr,
                       goldSound = nullptr, HItEnemySound = nullptr,
                       hugemonsterattackSound = nullptr, grothanspecial4Sound = nullptr,
                       jumpSound = nullptr, monsterdieSound = nullptr, runSound = nullptr,
                       SlashBSound = nullptr, SlashDSound = nullptr, SlashESound = nullptr,
                       SlashGSound = nullptr, victorySound = nullptr, qorviksattack4Sound = nullptr,
                       qorvikuattack2Sound = nullptr, qorvikuexpolosionSound = nullptr,
                       whooch1Sound = nullptr, whooch2Sound = nullptr;

    /// Plays the sound of that exact (case-sensitive) name once, overlapping what already plays.
    /// An unknown name, or no sound manager alive, logs a warning and plays nothing. It is heard
    /// from where the hero stands on screen (the hero makes nearly every sound), or from the
    /// middle for the sounds that belong to no place (victory, a boss's arrival, buttons).
    static void PlaySound(const std::string& clip);
    /// The same, heard from a place in the world (panned by where it is on screen).
    static void PlaySound(const std::string& clip, const ef::Vec3& at);
    /// No more than this many of one clip at once: a crowd's deaths do not stack into noise.
    static constexpr int kVoicesPerClip = 3;
    /// Sets the effects volume, clamped to 0..1.
    static void ChangeVolume(float volume);

    static void ListShared(ef::SharedValues& v);

    void Start() override;
    void OnDestroy() override;
    void Describe(ef::Describer& d) override;
};
