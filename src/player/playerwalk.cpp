/*
 * Runs the hero: walking, dashing, jumping, the basic attack chain, resources and defeat. Actions
 * registered by name in Describe mostly leave state behind, such as a direction, an open dash
 * window or a combo flag, and Update turns the direction and the windows into velocity on the
 * following frames. Collisions and particles only change the resource numbers, while Update draws
 * the bars from them and decides on revival and defeat. Timed parts, the dash window and the
 * pauses between strikes, are routines that flip member flags when their wait ends, so those flags
 * are the link between presses and frames.
 */
#include "player/playerwalk.hpp"

#include "audio/soundmanager.hpp"
#include "core/facingflags.hpp"
#include "core/levelwalls.hpp"
#include "core/uisteps.hpp"
#include "flow/coincounterscript.hpp"
#include "platform/anim/animator.hpp"
#include "platform/input/input.hpp"
#include "platform/math.hpp"
#include "platform/physics/rigidbody2d.hpp"
#include "platform/random.hpp"
#include "platform/scene.hpp"
#include "platform/time.hpp"
#include "platform/ui/image.hpp"
#include "player/ghost.hpp"

namespace {

constexpr ef::Vec3 kFacingRight{0, 0, 0};
// A half turn about the vertical axis mirrors the hero, so one set of artwork serves both sides.
constexpr ef::Vec3 kFacingLeft{0, ef::kPi, 0};

}  // namespace

// Sets up a fresh hero who stands still until AllowMovement is called. A scene without a "Main
// Camera" leaves camera null, and setCameraJump then does nothing.
void PlayerWalk::Start() {
    // Allows one continue offer; dieIfDead uses it up and nothing else here raises it again.
    revive = true;
    PlaceWithinLevel(gameObject(), {0, 0, 0});
    anim = GetComponent<ef::Animator>();
    myBody = GetComponent<ef::Rigidbody2D>();
    ef::GameObject* cam = ef::Find("Main Camera");
    camera = cam ? cam->Get<ef::Animator>() : nullptr;
    dontMove = true;
    resetCombo();
    currentHealth = maxHealth;
    currentMana = static_cast<float>(maxMana);
    currentBreathing = maxBreathing;
    currentcontinue = maxcontinue;
}

void PlayerWalk::Update() {
    rollHitDamage();
    // Runs down only while an offer is open, by a fixed amount per frame rather than per second.
    if (nakiscontinue) currentcontinue -= kContinueDrain;

    if (dontMove) {
        StopMoving();
    } else if (moveLeft) {
        transform().SetEulerAngles(kFacingLeft);
        MoveLeft();
    } else {
        transform().SetEulerAngles(kFacingRight);
        MoveRight();
    }

    // The order matters: a requested revival must add its health before the defeat check. At -8
    // health it gives 42 and dieIfDead returns at once; the other way round, the defeat screens
    // would be raised again first. The bars are drawn before both, so they show the revived health
    // one frame later.
    refreshBars();
    reviveIfAsked();
    dieIfDead();

    // The offer has run out: its panel closes and the drain stops.
    if (currentcontinue < 0) {
        SetActiveIf(continuee, false);
        nakiscontinue = false;
    }
    // The caps are the literal 100, not the maxima.
    if (currentBreathing < 100) currentBreathing += 0.037f;
    // Below 70 health the two gains add up to 0.038 a frame while mana is under 100; above that,
    // only the low-health 0.028 remains.
    if (currentMana < 100) currentMana += 0.01f;
    if (currentHealth < 70) currentMana += 0.028f;

    ageCombo();
}

// Fills are fractions of the maxima, which come from scene data and must not be zero.
void PlayerWalk::refreshBars() {
    SetFillIf(healthbar, static_cast<float>(currentHealth) / static_cast<float>(maxHealth));
    SetFillIf(manabar, currentMana / static_cast<float>(maxMana));
    SetFillIf(breathingbar, currentBreathing / maxBreathing);
    SetFillIf(continuebar, currentcontinue / maxcontinue);
}

// Acts once for each time desactiverendbar is raised, since it clears the flag itself. It also
// clears revive, so a later death brings no second offer.
void PlayerWalk::reviveIfAsked() {
    if (!desactiverendbar) return;
    revive = false;
    nakiscontinue = false;
    desactiverendbar = false;
    currentHealth += 50;
    setFlag("death", false);
    ef::Vec3 p = transform().position();
    // Near a level's end 8 to the right would be past its ground, with nothing to stand on.
    PlaceWithinLevel(gameObject(), {p.x + 8, 0, 0});
    SetActiveIf(end, false);
    SetActiveIf(defeat, false);
    SetActiveIf(victory, false);
    SetActiveIf(continuee, false);
}

// Runs on each frame that health is at or below zero, repeating the flag and the screens
// harmlessly. The revive flag keeps the continue offer from being reopened by those repeats.
void PlayerWalk::dieIfDead() {
    if (currentHealth > 0) return;
    death();
    if (revive) {
        nakiscontinue = true;
        SetActiveIf(continuee, true);
        revive = false;
    }
    SetActiveIf(end, true);
    SetActiveIf(defeat, true);
    SetActiveIf(victory, false);
}

// True means left, false means right. The choice lasts: Update keeps walking that way until
// DontAllowMovement.
void PlayerWalk::AllowMovement(bool movement) {
    dontMove = false;
    moveLeft = movement;
}

void PlayerWalk::DontAllowMovement() { dontMove = true; }

void PlayerWalk::MoveRight() {
    FacingFlags::Set(true);
    step(1, rightdash, "right", "left");
}

void PlayerWalk::MoveLeft() {
    transform().SetEulerAngles(kFacingLeft);
    FacingFlags::Set(false);
    step(-1, leftdash, "left", "right");
}

// Moves one frame along side, 1 or -1, keeping the vertical speed so that falls and jumps carry
// on. An open window turns this one step into a dash and is closed by it, so the next step walks
// again and clears the "dash" flag. With speed 5 and dashSpeed 4, a left dash sets -20 for one
// step, then -5.
void PlayerWalk::step(float side, bool& window, const char* towards, const char* away) {
    if (!window) {
        SetVelocity(side * speed, verticalVelocity());
        setFlag("dash", false);
        setFlag(towards, true);
        setFlag(away, false);
        return;
    }
    soundmanager::PlaySound("ghost");
    setFlag("dash", true);
    SetVelocity(side * dashSpeed * speed, verticalVelocity());
    currentBreathing -= 22;
    window = false;
}

void PlayerWalk::StopMoving() {
    SetVelocity(0, verticalVelocity());
    setFlag("right", false);
    setFlag("left", false);
}

// Leaves dontMove and moveLeft as they are, so the next Update applies its own choice again.
void PlayerWalk::DetectInput() {
    float axis = ef::Input::GetAxis("Horizontal");
    if (axis > 0) {
        MoveRight();
    } else if (axis < 0) {
        MoveLeft();
    } else {
        StopMoving();
    }
}

// Needs ground contact: canJump is raised by landing and dropped when the contact ends, not here.
void PlayerWalk::Jump() {
    if (lastpuff) ef::Destroy(lastpuff.get(), 1.5f);
    if (!canJump) {
        setCameraJump(false);
        return;
    }
    soundmanager::PlaySound("jump2");
    lastpuff = spawnSmoke();
    // Landing replaces the last puff with its own, so this one must go by itself, as that one does.
    if (lastpuff) ef::Destroy(lastpuff.get(), 1.5f);
    setCameraJump(true);
    // Sets the upward speed outright instead of adding to it, so the height doesn't depend on the
    // previous vertical motion; the sideways speed is kept.
    if (myBody) SetVelocity(myBody->velocity().x, jumpForce);
    setFlag("jump", true);
}

// Unlike Jump, it rises at a fixed 10 rather than jumpForce, plays no sound and leaves the hero's
// "jump" flag alone.
void PlayerWalk::Jumpwithoutanim() {
    if (!canJump) {
        setCameraJump(false);
        return;
    }
    ef::GameObject* puff = spawnSmoke();
    lastpuff = puff;
    setCameraJump(true);
    if (myBody) SetVelocity(myBody->velocity().x, 10);
    if (puff) ef::Destroy(puff, 2.5f);
}

// Puts the puff 3 below the hero's position, turned as the hero is. Returns null when no template
// is set, so callers must check.
ef::GameObject* PlayerWalk::spawnSmoke() {
    if (!jumpsmoke) return nullptr;
    ef::Vec3 p = transform().position();
    return ef::Spawn(jumpsmoke, {p.x, p.y - 3, 0}, transform().eulerAngles());
}

void PlayerWalk::playerrightdash() { dashRequest(rightdash, false); }

void PlayerWalk::playerleftdash() { dashRequest(leftdash, true); }

// The first press opens a window, which the next step to that side spends as a dash for 22
// breathing. A press that finds the window still open takes 33 and closes it if the hero is set to
// go that way. Breathing of exactly 33 is refused, so this charge can't bring it below zero.
void PlayerWalk::dashRequest(bool& window, bool leftSide) {
    if (currentBreathing <= 33) {
        setFlag("dash", false);
        window = false;
        return;
    }
    if (!window) {
        setFlag("dash", false);
        Ghost::makeGhost = false;
        StartRoutine(leftSide ? canleftdash() : canrightdash());
        return;
    }
    soundmanager::PlaySound("ghost");
    Ghost::makeGhost = true;
    if (moveLeft != leftSide) return;  // the window stays open for a later step its way
    if (currentBreathing > 0) currentBreathing -= 33;
    window = false;
}

ef::Routine PlayerWalk::canrightdash() { return dashWindow(rightdash); }

ef::Routine PlayerWalk::canleftdash() { return dashWindow(leftdash); }

// The reference is used again after the wait, so it must name a member such as rightdash, never a
// caller's local. The closing lines run whether or not a dash used the window.
ef::Routine PlayerWalk::dashWindow(bool& window) {
    Ghost::makeGhost = true;
    window = true;
    co_await ef::WaitForSeconds{0.2f};
    window = false;
    Ghost::makeGhost = false;
    setFlag("dash", false);
}

void PlayerWalk::PlayStepSound() { soundmanager::PlaySound("walking"); }

void PlayerWalk::death() { setFlag("death", true); }

// Damage here only lowers currentHealth; the defeat check in Update acts on it. Pickup gains are
// added without a cap.
void PlayerWalk::OnCollisionEnter2D(ef::GameObject& other) {
    if (other.CompareTag("Ground")) {
        playState("breathing");
        soundmanager::PlaySound("jump2");
        lastpuff = spawnSmoke();
        soundmanager::PlaySound("jumpout");
        if (lastpuff) ef::Destroy(lastpuff.get(), 1.5f);
        // Together with OnCollisionExit2D this limits jumps to times of ground contact.
        canJump = true;
        setCameraJump(false);
        setFlag("jump", false);
    }
    if (other.CompareTag("coin")) {
        ef::Destroy(&other);
        CoincounterScript::CoinValue += ef::Random::Range(0, 5);
        soundmanager::PlaySound("gold");
    }
    if (other.CompareTag("crystals")) {
        ef::Destroy(&other);
        CoincounterScript::CoinValue += 10;
        currentHealth += 5;
        soundmanager::PlaySound("gold");
    }
    if (other.CompareTag("heal")) {
        ef::Destroy(&other);
        currentHealth += 10;
    }
    if (other.CompareTag("mana")) {
        // Despite its tag this pickup refills breathing and health, not mana.
        ef::Destroy(&other);
        currentBreathing += 20;
        currentHealth += 8;
    }
    if (other.CompareTag("fishattack")) currentHealth -= 8;
    if (other.CompareTag("rellikrjel")) currentHealth -= 30;
}

void PlayerWalk::OnCollisionExit2D(ef::GameObject& other) {
    if (other.CompareTag("Ground")) canJump = false;
}

void PlayerWalk::OnParticleCollision(ef::GameObject& other) {
    if (other.CompareTag("morwathlunarparticle")) currentHealth -= 2;
    if (other.CompareTag("morwathlunarparticletwo")) currentHealth -= 3;
    if (other.CompareTag("quessaparticle")) currentHealth -= 3;
}

// --- basic attack ---

void PlayerWalk::rollHitDamage() {
    // Drawn every frame, so a hit does what the frame it lands in rolled.
    finalattackDammage =
        ef::Random::Range(minDammage, maxDammage + 1) + attackDammage + criticalstrike;
}

// Once the time is up, the chain falls back to its first strike. Strikes add to what is left: the
// first gives about 4 s, and a second one 2 s later raises the remaining 2 to 3.
void PlayerWalk::ageCombo() {
    if (timeLeft < 0) {
        resetCombo();
    } else {
        timeLeft -= ef::Time::deltaTime();
    }
}

void PlayerWalk::resetCombo() {
    auto1 = true;
    auto2 = auto3 = auto4 = auto5 = false;
}

void PlayerWalk::autoAttack() { StartRoutine(autoattack()); }

// Each press starts its own routine, which plays the one strike whose flag is up and raises the
// next flag after its pause.
ef::Routine PlayerWalk::autoattack() {
    // Each step clears its own flag, so a press during the lock finds none and is lost.
    if (auto1) {
        auto1 = false;
        timeLeft += 4;
        playState("autoattack1");
        soundmanager::PlaySound("auto1");
        co_await ef::WaitForSeconds{0.4f};
        auto2 = true;
    } else if (auto2) {
        auto2 = false;
        timeLeft += 1;
        playState("autoattack2");
        soundmanager::PlaySound("auto2");
        co_await ef::WaitForSeconds{0.4f};
        auto3 = true;
    } else if (auto3) {
        auto3 = false;
        timeLeft += 1;
        playState("autoattack3");
        soundmanager::PlaySound("auto3");
        co_await ef::WaitForSeconds{0.35f};
        auto4 = true;
    } else if (auto4 && thereisauto5) {
        // Must be tested before the plain auto4 branch, which would otherwise take the fourth
        // strike even when a fifth exists.
        auto4 = false;
        timeLeft += 1;
        soundmanager::PlaySound("auto4");
        playState("autoattack4");
        co_await ef::WaitForSeconds{0.35f};
        auto5 = true;
    } else if (auto4) {
        // Without a fifth strike the fourth ends the chain.
        auto4 = false;
        timeLeft += 1;
        playState("autoattack4");
        co_await ef::WaitForSeconds{1.0f};
        // Drops leftover time so that the next chain doesn't inherit it; auto1 is raised directly,
        // without waiting for ageCombo.
        timeLeft = 0;
        auto1 = true;
    } else if (auto5) {
        auto5 = false;
        playState("autoattack5");
        soundmanager::PlaySound("auto5");
        co_await ef::WaitForSeconds{1.0f};
        auto1 = true;
        timeLeft = 0;
    }
}

// --- engine helpers ---

void PlayerWalk::playState(const char* state) {
    // This and the helpers below skip a missing component, so the rest of the script needs no null
    // checks.
    if (anim) anim->Play(state);
}

void PlayerWalk::setFlag(const char* flag, bool on) {
    if (anim) anim->SetBool(flag, on);
}

void PlayerWalk::setCameraJump(bool on) {
    if (camera) camera->SetBool("jump", on);
}

float PlayerWalk::verticalVelocity() const { return myBody ? myBody->velocity().y : 0; }

void PlayerWalk::SetVelocity(float x, float y) {
    if (myBody) myBody->SetVelocity({x, y});
}

// The strings are the names by which fields and actions are reached, so renaming a member must
// leave them unchanged.
void PlayerWalk::Describe(ef::Describer& d) {
    d.field("speed", speed);
    d.field("jumpForce", jumpForce);
    d.field("dashSpeed", dashSpeed);
    d.field("maxHealth", maxHealth);
    d.field("maxMana", maxMana);
    d.field("maxBreathing", maxBreathing);
    d.field("maxcontinue", maxcontinue);
    d.field("healthbar", healthbar);
    d.field("manabar", manabar);
    d.field("breathingbar", breathingbar);
    d.field("continuebar", continuebar);
    d.field("end", end);
    d.field("defeat", defeat);
    d.field("victory", victory);
    d.field("continuee", continuee);
    d.field("jumpsmoke", jumpsmoke);
    d.field("thereisauto5", thereisauto5);
    d.action("AllowMovement", [this](bool movement) { AllowMovement(movement); });
    d.action("DontAllowMovement", [this] { DontAllowMovement(); });
    d.action("Jump", [this] { Jump(); });
    d.action("Jumpwithoutanim", [this] { Jumpwithoutanim(); });
    d.action("playerrightdash", [this] { playerrightdash(); });
    d.action("playerleftdash", [this] { playerleftdash(); });
    d.action("MoveLeft", [this] { MoveLeft(); });
    d.action("MoveRight", [this] { MoveRight(); });
    d.action("StopMoving", [this] { StopMoving(); });
    d.action("DetectInput", [this] { DetectInput(); });
    d.action("PlayStepSound", [this] { PlayStepSound(); });
    d.action("death", [this] { death(); });
    // The name differs from the method's because auto is a C++ keyword.
    d.action("auto", [this] { autoAttack(); });
}
