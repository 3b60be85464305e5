#pragma once
/// The hero's controller: walking, jumps, dash windows, the health, mana, breathing and continue
/// gauges with their bars, pickups and hazards, death, the continue offer and the revive, and
/// the basic attack combo. Gauges change by fixed amounts per frame, not scaled by frame time.
#include "platform/objectref.hpp"
#include "platform/routine.hpp"
#include "platform/script.hpp"
#include "platform/sharedvalues.hpp"
#include "platform/templateref.hpp"

namespace ef {
class Animator;
class Image;
class Rigidbody2D;
}  // namespace ef

class PlayerWalk : public ef::Script {
  public:
    // --- shared with every script of the process ---
    /// Base damage of one basic hit; potions raise it for good.
    static inline int attackDammage = 25;
    /// Flat bonus on every basic hit while a strength potion lasts.
    static inline int criticalstrike = 0;
    /// Damage of a basic hit landing this frame, redrawn every frame.
    static inline int finalattackDammage = 0;
    /// Health points; dead at 0 or below. Not clamped to maxHealth.
    static inline int currentHealth = 0;
    static inline float currentMana = 0;
    static inline float currentBreathing = 0;
    /// What is left of the continue offer, counted down kContinueDrain per frame.
    static inline float currentcontinue = 0;
    static constexpr float kContinueDrain = 0.5f;
    /// Revive request raised by the continue advert; consumed on the next frame.
    static inline bool desactiverendbar = false;
    /// Experience from killed enemies, over the whole process.
    static inline int expkillingmonsters = 0;

    static void ListShared(ef::SharedValues& v) {
        v(attackDammage, criticalstrike, finalattackDammage, currentHealth, currentMana,
          currentBreathing, currentcontinue, desactiverendbar, expkillingmonsters);
    }

    // --- scene data ---
    float speed = 2;      ///< walking speed, metres per second
    float jumpForce = 5;  ///< vertical speed of a jump, metres per second
    float dashSpeed = 0;  ///< factor on speed for the one frame a dash window is used
    int maxHealth = 100;
    int maxMana = 100;
    float maxBreathing = 100;
    float maxcontinue = 100;
    ef::Ref<ef::Image> healthbar, manabar, breathingbar, continuebar;
    ef::ObjectRef end, defeat, victory, continuee;
    ef::TemplateRef jumpsmoke;  ///< puff at the feet on jumps and landings
    bool thereisauto5 = false;  ///< this hero has a fifth strike

    // --- state ---
    ef::ObjectRef lastpuff;  ///< the smoke puff spawned last
    bool moveLeft = false;   ///< direction of the last AllowMovement (true = left)
    bool dontMove = false;
    bool canJump = false;                      ///< touching something tagged "Ground"
    bool rightdash = false, leftdash = false;  ///< open dash windows
    bool nakiscontinue = false;                ///< the continue offer is counting down
    bool revive = false;                       ///< a continue is still available in this level
    bool auto1 = false, auto2 = false, auto3 = false, auto4 = false, auto5 = false;
    float timeLeft = 0;  ///< combo window, seconds; the combo restarts while negative
    int minDammage = -5, maxDammage = 10;  ///< random part of a hit, both ends included
    ef::Ref<ef::Animator> anim;
    ef::Ref<ef::Animator> camera;  ///< on the object named "Main Camera"
    ef::Ref<ef::Rigidbody2D> myBody;

    // --- operations bound by scene data ---
    /// Requests movement: true to the left, false to the right.
    void AllowMovement(bool movement);
    void DontAllowMovement();
    void Jump();
    /// A jump of vertical speed 10 without sound or hero animation.
    void Jumpwithoutanim();
    void playerrightdash();
    void playerleftdash();
    void MoveLeft();
    void MoveRight();
    void StopMoving();
    /// Keyboard path: moves by the "Horizontal" axis.
    void DetectInput();
    void PlayStepSound();
    void death();
    /// One press of the attack button ("auto" in scene data).
    void autoAttack();

    void Start() override;
    void Update() override;
    void OnCollisionEnter2D(ef::GameObject& other) override;
    void OnCollisionExit2D(ef::GameObject& other) override;
    void OnParticleCollision(ef::GameObject& other) override;
    void Describe(ef::Describer& d) override;

  private:
    void refreshBars();
    void reviveIfAsked();
    void dieIfDead();
    void rollHitDamage();
    void ageCombo();
    void playState(const char* state);
    void setFlag(const char* flag, bool on);
    void setCameraJump(bool on);
    void SetVelocity(float x, float y);
    float verticalVelocity() const;
    /// Spawns jumpsmoke at the feet; none when there is no template.
    ef::GameObject* spawnSmoke();
    void resetCombo();
    ef::Routine canrightdash();
    ef::Routine canleftdash();
    /// Opens a dash window for 0.2 s of game time; window is a member, so it outlives the routine.
    ef::Routine dashWindow(bool& window);
    /// A dash press towards one side: opens its window, or spends 33 breathing while facing it.
    void dashRequest(bool& window, bool leftSide);
    /// One frame of walking towards side (+1 right, -1 left), at dash speed while its window is
    /// open.
    void step(float side, bool& window, const char* towards, const char* away);
    ef::Routine autoattack();
};
