#pragma once
/// Makes a scene object hurtable: health and its bar, the player's hits (tags "autoattack",
/// "specialattack", "dwara"), blood, damage numbers, the staged fake deaths of some bosses, and
/// the true death that pays experience, rolls the drop table and removes the object 2.5 s later.
#include <functional>
#include <string>
#include <vector>

#include "enemies/damageband.hpp"
#include "enemies/dropitem.hpp"
#include "platform/objectref.hpp"
#include "platform/script.hpp"
#include "platform/sharedvalues.hpp"
#include "platform/templateref.hpp"

namespace ef {
class Animator;
class Image;
}  // namespace ef

class Enemy : public ef::Script {
  public:
    /// One flag for all enemies: an attack was just triggered; the last writer in a frame wins.
    static inline bool canattack = false;
    static void ListShared(ef::SharedValues& v) { v(canattack); }

    // Scene data.
    int maxHealth = 100;       ///< starting health, the health bar's denominator
    int exp = 0;               ///< experience paid on the true death
    float hurtPercentage = 0;  ///< chance 0..100 that a basic-attack hit plays "hurt"
    ef::TemplateRef Bluud;     ///< blood splash of the true death (kept 2 s)
    ef::ObjectRef Bluudplace;  ///< where blood, hit effects, numbers and drops appear
    ef::TemplateRef Bloodhit;  ///< hit effect of each damaging hit (kept 0.6 s)
    float xlocalScale = 1, ylocalScale = 1;
    ef::TemplateRef damagetext1, damagetext2, damagetext3;
    std::vector<DropItem> dropItems;  ///< rolled in order, each entry on its own
    ef::Ref<ef::Image> healthbar;
    bool boss1 = false;   ///< one fake death: revives after 0.5 s and shows LWJOUH
    bool rellik = false;  ///< a fake death that revives after 6 s with "magnet"
    ef::ObjectRef LWJOUH;
    ef::ObjectRef wjehrellik;  ///< hidden 1 s into the rellik fake death
    bool boss = false;         ///< blocks a "dwara" contact once every 25 s; gets a bar at the top
    std::string bossName;      ///< shown on that bar (the object's name when empty)
    int bonnushealth = 0;      ///< health added on a revival
    bool morwath = false;      ///< the two visual health stages of that boss
    float morwathfirstdeathhp = 0, morwathsecondedeathhp = 0;
    ef::ObjectRef morwathsword;
    std::vector<ef::ObjectRef> morwathparts;

    // Working values.
    float currentHealth = 0;
    ef::Animator* anime = nullptr;
    ef::ObjectRef SpawnedBluud, SpawnedBloodhit;
    ef::ObjectRef Spawneddamagetext1, Spawneddamagetext2, Spawneddamagetext3;
    bool death = false;  ///< true death happened: no more attack state
    /// A boss not yet truly dead (a staged fake death still counts): its bar shows, its music
    /// plays.
    bool isLivingBoss() const { return boss && !death && !gameObject().pendingDestroy(); }
    /// f for each living boss of the running world (on an active object tagged "Monster"),
    /// oldest first, until it returns false: the boss bars and the boss music look every frame.
    static void ForEachLivingBoss(const std::function<bool(const Enemy&)>& f);
    bool truedeath = false;  ///< armed: the next death check at or below 0 runs a death
    bool wait = false;       ///< the "dwara" block is spent and recharging
    float damagebytime = 0;  ///< health per physics step while a special attack stays inside
    int dammagedealtfromspecialattack = 0;
    bool morwathfirstfakedeath = false, morwathsecondefakedeath = false;

    /// The death check: when armed and health is at or below 0, disarm, drop, then Death().
    void aniDeath();
    /// Rolls the drop table once.
    void DropItems();
    /// The next fake death stage, or the true death.
    void Death();
    /// Plays "monster attack" while the shared flag allows it and the player lives.
    void Attack();

    void Start() override;
    void Update() override;
    void OnCollisionEnter2D(ef::GameObject& other) override;
    void OnTriggerEnter2D(ef::GameObject& other) override;
    void OnTriggerStay2D(ef::GameObject& other) override;
    void Describe(ef::Describer& d) override;

  private:
    void contacthit();
    void triggerhit();
    void specialhit(ef::GameObject& other);
    void dwarahit();
    void morwathstages();
    void play(const char* state);
    void setflag(const char* flag, bool on);
    void rollhurt();
    ef::Vec3 markerposition() const;
    void spawnhiteffect();
    /// What a player sees of a hit, and nothing more: the figure flashes and is drawn knocked
    /// back; a heavy hit also shakes the camera a little.
    void hitfeedback(bool heavy);
    void showdamage(HitPath path, int tested, int shown);

    ef::Routine destroy();
    ef::Routine fakedeath();
    ef::Routine rellikfakedeath();
    ef::Routine waitfordeffense();
};
