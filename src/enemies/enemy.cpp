/*
 * Carries one enemy from full health to removal. Collision and trigger callbacks take health away
 * and show the hit, and Update looks for health at or below 0, fills the bar, starts attacks and
 * runs the staged fight. aniDeath lets each loss of all health count once, by clearing truedeath;
 * the fake-death routines add health and set it again, so the enemy can die anew. Player damage
 * and experience, horob's damage total and vexlord3's bonus attack are statics shared with other
 * scripts.
 */
#include "enemies/enemy.hpp"

#include <string>

#include "audio/soundmanager.hpp"
#include "bosses/horob.hpp"
#include "bosses/vexlord3.hpp"
#include "core/comfortsettings.hpp"
#include "platform/anim/animator.hpp"
#include "platform/log.hpp"
#include "platform/physics/rigidbody2d.hpp"
#include "platform/random.hpp"
#include "platform/render/camera.hpp"
#include "platform/scene.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/richtext.hpp"
#include "platform/ui/spriterenderer.hpp"
#include "platform/ui/text.hpp"
#include "player/playerdammagetoenemy.hpp"
#include "player/playerwalk.hpp"

namespace {

/// Damage-number labels may sit anywhere below the number's root.
ef::GameObject* FindDescendant(ef::GameObject& root, const std::string& name) {
    // Depth first: a child's whole subtree is searched before its next sibling, and the root's own
    // name is not tested.
    for (ef::GameObject* c : root.children()) {
        if (c->name() == name) return c;
        if (ef::GameObject* hit = FindDescendant(*c, name)) return hit;
    }
    return nullptr;
}

void SetLabel(ef::GameObject& label, const std::string& text) {
    if (auto* t = label.Get<ef::Text>()) t->SetText(text);
    if (auto* r = label.Get<ef::RichText>()) r->SetText(text);
}

}  // namespace

void Enemy::ForEachLivingBoss(const std::function<bool(const Enemy&)>& f) {
    const ef::World* world = ef::World::Current();
    if (!world) return;
    // Every enemy carries the tag; the boss flag is what sets the bosses apart.
    bool more = true;
    // The walk over the tag cannot be cut short from here, so once f returns false, more stays
    // false and the remaining objects are passed over without calling f.
    world->ForEachWithTag("Monster", [&](ef::GameObject* o) {
        const Enemy* e = more ? o->Get<Enemy>() : nullptr;
        if (e && e->isLivingBoss()) more = f(*e);
    });
}

// The running state, such as currentHealth, death and truedeath, is left out; Start sets it from
// these fields.
void Enemy::Describe(ef::Describer& d) {
    d.field("maxHealth", maxHealth);
    d.field("exp", exp);
    d.field("hurtPercentage", hurtPercentage);
    d.field("Bluud", Bluud);
    d.field("Bluudplace", Bluudplace);
    d.field("Bloodhit", Bloodhit);
    d.field("xlocalScale", xlocalScale);
    d.field("ylocalScale", ylocalScale);
    d.field("damagetext1", damagetext1);
    d.field("damagetext2", damagetext2);
    d.field("damagetext3", damagetext3);
    d.field("dropItems", dropItems);
    d.field("healthbar", healthbar);
    d.field("boss1", boss1);
    d.field("rellik", rellik);
    d.field("LWJOUH", LWJOUH);
    d.field("wjehrellik", wjehrellik);
    d.field("boss", boss);
    d.field("bossName", bossName);
    d.field("bonnushealth", bonnushealth);
    d.field("morwath", morwath);
    d.field("morwathfirstdeathhp", morwathfirstdeathhp);
    d.field("morwathsecondedeathhp", morwathsecondedeathhp);
    d.field("morwathsword", morwathsword);
    d.field("morwathparts", morwathparts);
}

// truedeath means that a death is still to be handled, while death turns true only at the real
// end. The two staged fake deaths are armed only for an enemy with morwath set.
void Enemy::Start() {
    currentHealth = static_cast<float>(maxHealth);
    anime = GetComponent<ef::Animator>();
    transform().SetLocalScale({xlocalScale, ylocalScale, 0});
    death = false;
    truedeath = true;
    if (morwath) morwathfirstfakedeath = morwathsecondefakedeath = true;
}

// aniDeath comes before Attack so that an enemy that really dies in this frame has death set and
// starts no further attack.
void Enemy::Update() {
    aniDeath();
    if (healthbar) healthbar->fillAmount = currentHealth / static_cast<float>(maxHealth);
    Attack();
    if (morwath) morwathstages();
}

// Called from Update and straight after some hits; truedeath is cleared first, so only the first
// call after health runs out goes on. Loot is rolled before Death picks a fake or a real death, so
// both kinds roll it.
void Enemy::aniDeath() {
    if (!truedeath || currentHealth > 0) return;
    truedeath = false;
    DropItems();
    Death();
}

void Enemy::Attack() {
    if (canattack && !death && PlayerWalk::currentHealth > 0) play("monster attack");
}

// The two flags let each fake death play once, while the last block repeats every frame at or
// below the second threshold. With thresholds 200 and 100, a hit from 250 to 90 passes through all
// three blocks in one frame: the sword goes on and then off again, and the parts appear.
void Enemy::morwathstages() {
    if (currentHealth <= morwathfirstdeathhp && morwathfirstfakedeath) {
        play("fakedeath1");
        if (morwathsword) morwathsword->SetActive(true);
        vexlord3::bonussuperattack = true;
        morwathfirstfakedeath = false;
    }
    if (currentHealth <= morwathsecondedeathhp && morwathsecondefakedeath) {
        play("fakedeath2");
        morwathsecondefakedeath = false;
    }
    if (currentHealth <= morwathsecondedeathhp) {
        if (morwathsword) morwathsword->SetActive(false);
        for (const ef::ObjectRef& part : morwathparts)
            if (part) part->SetActive(true);
    }
}

void Enemy::OnCollisionEnter2D(ef::GameObject& other) {
    if (other.CompareTag("autoattack")) contacthit();
    if (other.CompareTag("dwara")) dwarahit();
}

void Enemy::OnTriggerEnter2D(ef::GameObject& other) {
    if (other.CompareTag("autoattack")) triggerhit();
    if (other.CompareTag("specialattack")) specialhit(other);
}

// This path only lowers health, with no number or flash; a death it causes is picked up by
// aniDeath in the next Update.
void Enemy::OnTriggerStay2D(ef::GameObject& other) {
    // Not scaled by time: a fixed amount per physics step, at the last rate copied in.
    if (other.CompareTag("specialattack")) currentHealth -= damagebytime;
}

void Enemy::contacthit() {
    const int hit = PlayerWalk::finalattackDammage;
    currentHealth -= static_cast<float>(hit);
    horob::dammagedealt += hit;
    rollhurt();
    spawnhiteffect();
    // The band is chosen by attackDammage, but the number shown is finalattackDammage, the amount
    // really taken.
    showdamage(HitPath::Contact, PlayerWalk::attackDammage, hit);
    hitfeedback(false);
    aniDeath();
}

void Enemy::triggerhit() {
    rollhurt();
    const int hit = PlayerWalk::finalattackDammage;
    currentHealth -= static_cast<float>(hit);
    horob::dammagedealt += hit;
    // Above 30 the hurt animation plays whatever rollhurt drew: a hit of 31 shows it for certain,
    // one of 30 only by chance.
    if (hit > 30) play("hurt");
    spawnhiteffect();
    showdamage(HitPath::Trigger, hit, hit);
    hitfeedback(false);
}

// One source can set the per-step rate, deal a single hit, or both. The single hit is drawn from
// base to base + 10 and loses its fraction, so with a base of 40 a draw of 47.9 takes 47.
void Enemy::specialhit(ef::GameObject& other) {
    auto* source = other.Get<playerdammagetoenemy>();
    if (!source) return;
    if (source->continiousdammage) damagebytime = source->dammagedealtbytime;
    if (source->staticdammage) {
        const float base = source->dammagedealt;
        dammagedealtfromspecialattack = static_cast<int>(ef::Random::Range(base, base + 10));
        currentHealth -= static_cast<float>(dammagedealtfromspecialattack);
        spawnhiteffect();
        // The number shows the basic hit value (jittered), not the special damage just dealt.
        showdamage(HitPath::Special, PlayerWalk::attackDammage, PlayerWalk::finalattackDammage);
        hitfeedback(true);
    }
}

// A boss blocks the first such hit at no cost, then takes 30 from each further one until
// waitfordeffense clears wait after 25 seconds. Other enemies take 30 every time.
void Enemy::dwarahit() {
    if (boss && !wait) {
        play("defense");
        wait = true;
        StartRoutine(waitfordeffense());
        return;
    }
    currentHealth -= 30;
    hitfeedback(true);
    aniDeath();
}

void Enemy::rollhurt() {
    if (ef::Random::Range(0.0f, 100.0f) <= hurtPercentage) play("hurt");
}

ef::Vec3 Enemy::markerposition() const {
    return Bluudplace ? Bluudplace->transform().position() : transform().position();
}

void Enemy::hitfeedback(bool heavy) {
    if (auto* sprite = GetComponent<ef::SpriteRenderer>()) {
        sprite->Flash();
        // Enemies are turned to face the hero, so away from it is against their facing.
        const float away = transform().localScale().x >= 0 ? -1.0f : 1.0f;
        sprite->Kick({away * (heavy ? 0.4f : 0.22f), 0});
    }
    if (heavy)
        if (ef::Camera* camera = ef::Camera::main()) camera->Shake(0.12f, 0.22f);
}

void Enemy::spawnhiteffect() {
    if (!Bloodhit) return;
    SpawnedBloodhit = ef::Spawn(Bloodhit, markerposition());
    if (SpawnedBloodhit) ef::Destroy(SpawnedBloodhit.get(), 0.6f);
}

// tested picks the band and shown is what gets printed; no number appears when no band holds
// tested.
void Enemy::showdamage(HitPath path, int tested, int shown) {
    std::optional<DamageBand> band = PickDamageBand(path, tested);
    if (!band) return;
    // Both trigger paths jitter the shown number; the contact path shows it as it is.
    if (path != HitPath::Contact) shown += ef::Random::Range(-5, 5);
    const ef::TemplateRef* templates[] = {&damagetext1, &damagetext2, &damagetext3};
    ef::ObjectRef* spawned[] = {&Spawneddamagetext1, &Spawneddamagetext2, &Spawneddamagetext3};
    // The band's template number must be 1 to 3, as it indexes both arrays: 3 becomes index 2.
    const int i = band->textTemplate - 1;
    // Switched off, only the drawing goes: the jitter above is drawn all the same.
    if (!*templates[i] || !ComfortStore::Current().damageNumbers) return;
    ef::Vec3 at = markerposition() + ef::Vec3{3, 3, 0};
    at.z = 0;
    ef::GameObject* number = ef::Spawn(*templates[i], at);
    *spawned[i] = number;
    if (!number) return;
    if (ef::GameObject* label = FindDescendant(*number, band->label))
        SetLabel(*label, std::to_string(shown));
    ef::Destroy(number, band->lifetime);
}

void Enemy::DropItems() {
    for (const DropItem& drop : dropItems) {
        // Each entry has its own roll, so one death can drop several items or none; a rate of 0.25
        // drops about one time in four.
        if (ef::Random::Range(0.0f, 1.0f) > drop.dropRate) continue;
        if (!drop.item) continue;
        ef::GameObject* o = ef::Spawn(drop.item, markerposition());
        if (!o) continue;
        auto* body = o->Get<ef::Rigidbody2D>();
        // An item without a body is given one, since the scatter velocity needs it.
        if (!body) body = o->AddComponent<ef::Rigidbody2D>();
        const float vx = ef::Random::Range(-7.0f, 7.0f);
        const float vy = ef::Random::Range(-7.0f, 7.0f);
        body->SetVelocity({vx, vy});
    }
}

// boss1 is tested before rellik, and each fake-death routine clears its own flag. An enemy with
// both set therefore fakes twice and dies for real the third time; only that last death pays
// experience and removes the object.
void Enemy::Death() {
    if (boss1) {
        play("death1fake");
        StartRoutine(fakedeath());
        return;
    }
    if (rellik) {
        play("death1fake");
        StartRoutine(rellikfakedeath());
        return;
    }
    ef::Log::Info("enemy died: " + gameObject().name());
    setflag("death", true);
    soundmanager::PlaySound("monsterdie", transform().position());
    PlayerWalk::expkillingmonsters += exp;
    ef::Log::Info("expkillingmonsters: " + std::to_string(PlayerWalk::expkillingmonsters));
    death = true;
    if (Bluud) {
        SpawnedBluud = ef::Spawn(Bluud, markerposition());
        if (SpawnedBluud) ef::Destroy(SpawnedBluud.get(), 2.0f);
    }
    StartRoutine(destroy());
}

ef::Routine Enemy::destroy() {
    co_await ef::WaitForSeconds{2.5f};
    ef::Destroy(&gameObject());
}

// The bonus is added to what is left, so health of -20 and a bonus of 500 give 480. truedeath is
// set last, after the health is back; set earlier in the wait, it would let aniDeath count the
// same loss again.
ef::Routine Enemy::fakedeath() {
    co_await ef::WaitForSeconds{0.5f};
    boss1 = false;
    currentHealth += static_cast<float>(bonnushealth);
    if (LWJOUH) LWJOUH->SetActive(true);
    truedeath = true;
}

// The enemy stays down for 6 seconds in all, and wjehrellik is hidden after the first.
ef::Routine Enemy::rellikfakedeath() {
    co_await ef::WaitForSeconds{1.0f};
    if (wjehrellik) wjehrellik->SetActive(false);
    co_await ef::WaitForSeconds{5.0f};
    rellik = false;
    currentHealth += static_cast<float>(bonnushealth);
    setflag("magnet", true);
    truedeath = true;
    vexlord3::bonussuperattack = true;
}

ef::Routine Enemy::waitfordeffense() {
    wait = true;
    co_await ef::WaitForSeconds{25.0f};
    wait = false;
}

// An enemy without an animator skips the animation but still takes damage and dies.
void Enemy::play(const char* state) {
    if (anime) anime->Play(state);
}

void Enemy::setflag(const char* flag, bool on) {
    if (anime) anime->SetBool(flag, on);
}
