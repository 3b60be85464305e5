/*
 * Measures the planar distance to the player each frame and feeds it through three steps: walking,
 * turning and teleporting. A boss flag does two jobs: it selects the kind of boss and tells that
 * its teleport is ready. Starting a teleport lowers the flag, and the coroutine that moves the
 * boss raises it again once the cooldown is over. The player is looked up once, in Start, and
 * without it Update does nothing.
 */
#include "enemies/enemyfollowplayer.hpp"

#include <utility>

#include "bosses/bossattack.hpp"
#include "platform/anim/animator.hpp"
#include "platform/log.hpp"
#include "platform/random.hpp"
#include "platform/scene.hpp"
#include "platform/time.hpp"

void enemyfollowplayer::Describe(ef::Describer& d) {
    d.field("normalmonster", normalmonster);
    d.field("minspeed", minspeed);
    d.field("maxspeed", maxspeed);
    d.field("distance", distance);
    d.field("distance4", distance4);
    d.field("distancebachnhreb", distancebachnhreb);
    d.field("reversescalex", reversescalex);
    d.field("normalscalex", normalscalex);
    d.field("boss1", boss1);
    d.field("boss3", boss3);
    d.field("boss3selvi", boss3selvi);
    d.field("bossfinal", bossfinal);
    d.field("vexlord5", vexlord5);
}

void enemyfollowplayer::Start() {
    Targets = ef::FindWithTag("Player");
    if (Targets) {
        const float x = transform().position().x, px = Targets->transform().position().x;
        if (x < px)
            ef::Log::Info("reverse");
        else if (x > px)
            ef::Log::Info("normal");
        face();
    }
    anime = GetComponent<ef::Animator>();
}

void enemyfollowplayer::Update() {
    if (!Targets) return;
    const float d = ef::PlanarDistance(transform().position(), Targets->transform().position());
    walk(d);
    face();
    teleports(d);
}

void enemyfollowplayer::walk(float d) {
    // The bossattack flags are static, so an attack holds back every walker at once. The "walking"
    // animator flag then keeps its last value.
    if (!normalmonster || bossattack::attack1 || bossattack::attack2 || bossattack::attack3) return;
    if (d > distance) {
        if (anime) anime->SetBool("walking", true);
        const float speed = ef::Random::Range(minspeed, maxspeed);
        const ef::Vec3 p = transform().position(), t = Targets->transform().position();
        // Speed times frame time is the longest step: 2 m/s over 0.02 s moves 0.04 m. The walker
        // ends up at z 0, whereas movebeside keeps its z.
        transform().SetPosition(
            ef::MoveTowards({p.x, p.y, 0}, {t.x, t.y, 0}, speed * ef::Time::deltaTime()));
    } else if (d < distance) {
        if (anime) anime->SetBool("walking", false);
    }
}

// Needs Targets to be set, which both callers check first. With equal x the old facing stays.
void enemyfollowplayer::face() {
    const float x = transform().position().x, px = Targets->transform().position().x;
    if (x == px) return;
    const ef::Vec3 s = transform().localScale();
    const float sx = x < px ? reversescalex : normalscalex;
    // Only on a change: every placement write makes physics re-place the body.
    if (s.x != sx) transform().SetLocalScale({sx, s.y, s.z});
}

void enemyfollowplayer::teleports(float d) {
    // Of the first three kinds only the first flag that is set is looked at.
    if (boss1) {
        if (d > distance) fire(boss1, "jump", tbe31());
    } else if (boss3) {
        if (d > distance4) fire(boss3, "tbe3", tbe32());
    } else if (boss3selvi) {
        if (d > distance4) fire(boss3selvi, "dash", wait3());
    }

    if (bossfinal) {
        if (d > distance4) {
            ef::Log::Info("bossfinal");
            fire(bossfinal, "dash", waitfinal());
        }
    } else if (vexlord5) {
        // Both conditions hold when distance4 < d < distancebachnhreb, for example 5 < 6 < 8.
        if (d > distance4) fire(vexlord5, "despawn", wait5());
        // Not gated on the flag again: both escapes can start in one frame.
        if (d < distancebachnhreb) fire(vexlord5, "despawn", wait6());
    }
}

// Takes the flag by reference so that the member itself is lowered. Lowering it last cannot undo
// the re-arming, since each routine raises it only after seconds of waiting.
void enemyfollowplayer::fire(bool& flag, const char* state, ef::Routine routine) {
    play(state);
    StartRoutine(std::move(routine));
    flag = false;
}

// Reads the player's position at the call, after the caller's wait, so the boss lands by where the
// player is now. With keepOwnY, dy is ignored: player at (10, 2), boss at y 5 and dx 6 give (16,
// 5).
void enemyfollowplayer::movebeside(float dx, float dy, bool keepOwnY) {
    if (!Targets) return;
    const ef::Vec3 own = transform().position(), t = Targets->transform().position();
    transform().SetPosition({t.x + dx, keepOwnY ? own.y : t.y + dy, own.z});
}

// Ready again 11 s after firing: 1 s before the move, then 10 s in wait().
ef::Routine enemyfollowplayer::tbe31() {
    co_await ef::WaitForSeconds{1.0f};
    movebeside(3, 1, false);
    co_await wait();
}

ef::Routine enemyfollowplayer::wait() {
    boss1 = false;
    co_await ef::WaitForSeconds{10.0f};
    boss1 = true;
}

// Lands 3 below the player after 2.3 s; the whole cycle takes 14.3 s.
ef::Routine enemyfollowplayer::tbe32() {
    co_await ef::WaitForSeconds{2.3f};
    movebeside(0, -3, false);
    co_await wait2();
}

ef::Routine enemyfollowplayer::wait2() {
    boss3 = false;
    co_await ef::WaitForSeconds{12.0f};
    boss3 = true;
}

ef::Routine enemyfollowplayer::wait3() {
    boss3selvi = false;
    co_await ef::WaitForSeconds{1.0f};
    movebeside(1, 0, false);
    co_await ef::WaitForSeconds{12.0f};
    boss3selvi = true;
}

ef::Routine enemyfollowplayer::waitfinal() {
    ef::Log::Info("bossfinal1");
    bossfinal = false;
    co_await ef::WaitForSeconds{1.0f};
    ef::Log::Info("bossfinal2");
    movebeside(6, 0, true);
    co_await ef::WaitForSeconds{12.0f};
    bossfinal = true;
}

ef::Routine enemyfollowplayer::wait5() { return escape(1, 10); }

ef::Routine enemyfollowplayer::wait6() { return escape(5, 15); }

// From firing to re-arming takes 5 + 2 + spawnSeconds: 17 s for wait5, 22 s for wait6.
ef::Routine enemyfollowplayer::escape(float dx, float spawnSeconds) {
    vexlord5 = false;
    co_await ef::WaitForSeconds{5.0f};
    movebeside(dx, 0, false);
    co_await ef::WaitForSeconds{2.0f};
    if (anime) anime->SetBool("spawn", true);
    co_await ef::WaitForSeconds{spawnSeconds};
    if (anime) anime->SetBool("spawn", false);
    vexlord5 = true;
}

void enemyfollowplayer::play(const char* state) {
    if (anime) anime->Play(state);
}
