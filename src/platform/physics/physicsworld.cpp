#include "platform/physics/physicsworld.hpp"

#include <new>
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/physics/boxcollider3d.hpp"
#include "platform/physics/collider2d.hpp"
#include "platform/physics/particlesystem.hpp"
#include "platform/physics/physicsmessage.hpp"
#include "platform/physics/rigidbody2d.hpp"
#include "platform/portablemath.hpp"
#include "platform/vectors.hpp"
#include "platform/world.hpp"

namespace ef {
namespace {

/// Runs fn for each fixture whose broad-phase box holds the point and that contains it.
template <class F>
void forFixturesAt(const b2World& w, b2Vec2 p, F&& fn) {
    struct Query : b2QueryCallback {
        b2Vec2 p;
        F* fn;
        bool ReportFixture(b2Fixture* f) override { return !f->TestPoint(p) || (*fn)(f); }
    } q;
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return;  // nothing is at infinity
    q.p = p;
    q.fn = &fn;
    const b2Vec2 d(0.001f, 0.001f);
    w.QueryAABB(&q, b2AABB{p - d, p + d});
}

/// Sends hook to a collider's object and, when it differs, to its body's object; false when a
/// handler removed one of them (nothing more may be sent then).
bool sendToSide(const ObjectRef& collider, const ObjectRef& body, const ObjectRef& other,
                PhysicsMessage::Hook hook) {
    if (!PhysicsMessage::Send(collider, other, hook)) return false;
    return !body || body == collider || PhysicsMessage::Send(body, other, hook);
}

}  // namespace

void DestroyAllBodies(b2World& world) {
    for (b2Body* b = world.GetBodyList(); b;) {
        b2Body* next = b->GetNext();
        world.DestroyBody(b);
        b = next;
    }
}

void PhysicsWorld::SceneChanged() {
    if (!bodies_.empty() || !colliders_.empty() || !emitters_.empty() || box2d_.GetBodyCount() > 0) return;
    box2d_.SetContactListener(nullptr);
    box2d_.~b2World();
    new (&box2d_) b2World(b2Vec2(0, kGravity));
    box2d_.SetContactListener(&queue_);
    bodyKeys_ = {};
    fixtureKeys_ = {};
    triggerPairs_.clear();
    triggerSet_.clear();
    boxPairs_.clear();
}

PhysicsWorld::PhysicsWorld(World& world) : world_(world), previous_(current_) {
    current_ = this;
    box2d_.SetContactListener(&queue_);
    // Components that woke before this world was made.
    world_.ForEachScript([this](Script& s) {
        if (auto* c = dynamic_cast<PhysicsComponent*>(&s); c && c->woke_ && !c->physics_) Join(*c);
    });
}

PhysicsWorld::~PhysicsWorld() {
    // Box2D frees every body with the world; the components keep no pointers into it.
    for (Rigidbody2D* rb : bodies_) rb->physics_ = nullptr, rb->body_ = nullptr;
    for (Collider2D* c : colliders_) {
        c->physics_ = nullptr;
        c->ownBody_ = nullptr, c->fixture_ = nullptr, c->attached_ = nullptr, c->built_ = false;
    }
    for (ParticleSystem* e : emitters_) e->physics_ = nullptr;
    for (BoxCollider3D* b : boxes_) b->physics_ = nullptr;
    box2d_.SetContactListener(nullptr);
    DestroyAllBodies(box2d_);
    if (current_ == this) current_ = previous_;
}

PhysicsWorld* PhysicsWorld::Current() { return current_; }

void PhysicsWorld::Join(PhysicsComponent& c) {
    c.physics_ = this;
    if (auto* rb = dynamic_cast<Rigidbody2D*>(&c)) {
        bodies_.push_back(rb);
        attachmentDirty_ = true;
    } else if (auto* col = dynamic_cast<Collider2D*>(&c)) {
        colliders_.push_back(col);
    } else if (auto* e = dynamic_cast<ParticleSystem*>(&c)) {
        emitters_.push_back(e);
    } else if (auto* b = dynamic_cast<BoxCollider3D*>(&c)) {
        boxes_.push_back(b);
    }
}

void PhysicsWorld::Leave(PhysicsComponent& c) {
    if (auto* rb = dynamic_cast<Rigidbody2D*>(&c)) {
        rb->destroyBody(*this);
        EraseOne(bodies_, rb);
        GiveBackSpare(bodies_);
        attachmentDirty_ = true;
    } else if (auto* col = dynamic_cast<Collider2D*>(&c)) {
        col->drop(*this);
        EraseOne(colliders_, col);
        GiveBackSpare(colliders_);
    } else if (auto* e = dynamic_cast<ParticleSystem*>(&c)) {
        EraseOne(emitters_, e);
    } else if (auto* b = dynamic_cast<BoxCollider3D*>(&c)) {
        EraseOne(boxes_, b);
        std::erase_if(boxPairs_, [b](const auto& p) { return p.first == b || p.second == b; });
    }
    c.physics_ = nullptr;
}

void PhysicsWorld::sync() {
    for (Rigidbody2D* rb : bodies_) rb->sync(*this);
    for (Collider2D* c : colliders_) c->sync(*this);
    attachmentDirty_ = false;
    for (Rigidbody2D* rb : bodies_)
        if (rb->massDirty_) rb->fitMass();
}

void PhysicsWorld::PhysicsStep(float dt) {
    sync();
    for (Rigidbody2D* rb : bodies_) rb->beforeStep();
    queue_.SetRecording(true);
    box2d_.Step(dt, kVelocityIterations, kPositionIterations);
    queue_.SetRecording(false);
    for (Rigidbody2D* rb : bodies_) rb->writeBack();
    // From here on scripts run: they may add or remove anything, but Box2D is not stepping.
    dispatchContacts();
    stepParticles(dt);
    stepBoxes();
}

ObjectRef PhysicsWorld::bodyObject(std::uintptr_t bodyKey) const {
    const ObjectRef* r = bodyKeys_.Find(bodyKey);
    return r ? *r : ObjectRef();
}

void PhysicsWorld::deliverPair(const FixtureRef& a, const FixtureRef& b,
                               PhysicsMessage::Hook hook) {
    if (!PhysicsMessage::Deliverable(a.collider, b.collider)) return;
    const ObjectRef bodyA = bodyObject(a.body), bodyB = bodyObject(b.body);
    if (sendToSide(a.collider, bodyA, b.collider, hook))
        sendToSide(b.collider, bodyB, a.collider, hook);
}

bool PhysicsWorld::erasePair(Pair p) {
    if (triggerSet_.erase(p) == 0) return false;
    triggerPairs_.erase(std::find(triggerPairs_.begin(), triggerPairs_.end(), p));
    GiveBackSpare(triggerPairs_);
    return true;
}

void PhysicsWorld::dispatchContacts() {
    // Handlers may remove fixtures: every key is looked up again, and a stale one is skipped.
    for (std::size_t i = 0; i < queue_.events().size(); ++i) {
        const ContactEvent e = queue_.events()[i];
        const FixtureRef* fa = fixtureKeys_.Find(e.a);
        const FixtureRef* fb = fixtureKeys_.Find(e.b);
        if (!fa || !fb) continue;
        const FixtureRef a = *fa, b = *fb;
        if (!e.trigger) {
            deliverPair(a, b, e.begin ? &Script::OnCollisionEnter2D : &Script::OnCollisionExit2D);
        } else if (e.begin) {
            if (triggerSet_.insert({e.a, e.b}).second) triggerPairs_.push_back({e.a, e.b});
            deliverPair(a, b, &Script::OnTriggerEnter2D);
        } else if (erasePair({e.a, e.b})) {
            deliverPair(a, b, &Script::OnTriggerExit2D);
        }
    }
    queue_.Clear();
    const std::vector<Pair> staying = triggerPairs_;
    for (const Pair& p : staying) {
        if (!triggerSet_.contains(p)) continue;  // a handler ended it
        const FixtureRef* fa = fixtureKeys_.Find(p.first);
        const FixtureRef* fb = fixtureKeys_.Find(p.second);
        if (fa && fb) deliverPair(FixtureRef(*fa), FixtureRef(*fb), &Script::OnTriggerStay2D);
    }
}

void PhysicsWorld::stepParticles(float dt) {
    std::vector<ParticleHit> hits;
    for (ParticleSystem* e : emitters_) e->advance(dt, *this, hits);
    for (const ParticleHit& h : hits) {
        if (!PhysicsMessage::Deliverable(h.emitter, h.hit.collider)) continue;
        if (sendToSide(h.hit.collider, bodyObject(h.hit.body), h.emitter,
                       &Script::OnParticleCollision))
            PhysicsMessage::Send(h.emitter, h.hit.collider, &Script::OnParticleCollision);
    }
}

void PhysicsWorld::stepBoxes() {
    struct Placed {
        const BoxCollider3D* box;
        BoxCollider3D::Bounds bounds;
    };
    std::vector<Placed> live;
    for (const BoxCollider3D* b : boxes_)
        if (b->isActiveAndEnabled()) live.push_back({b, b->bounds()});
    std::vector<std::pair<const BoxCollider3D*, const BoxCollider3D*>> now;
    std::vector<std::pair<ObjectRef, ObjectRef>> enters;
    for (const Placed& t : live) {
        if (!t.box->isTrigger()) continue;
        for (const Placed& o : live) {
            if (&o.box->gameObject() == &t.box->gameObject() || !t.bounds.Overlaps(o.bounds))
                continue;
            now.push_back({t.box, o.box});
            if (std::find(boxPairs_.begin(), boxPairs_.end(), now.back()) == boxPairs_.end())
                enters.push_back({t.box->gameObject().ref(), o.box->gameObject().ref()});
        }
    }
    boxPairs_ = std::move(now);
    for (const auto& [trigger, other] : enters)
        if (PhysicsMessage::Deliverable(trigger, other))
            PhysicsMessage::Send(trigger, other, &Script::OnTriggerEnter);
}

void PhysicsWorld::forgetPairsWith(std::uintptr_t key) {
    auto with = [key](const Pair& p) { return p.first == key || p.second == key; };
    std::erase_if(triggerPairs_, with);
    std::erase_if(triggerSet_, with);
}

void PhysicsWorld::forgetFixture(std::uintptr_t key) {
    forgetPairsWith(key);
    fixtureKeys_.Remove(key);
}

void PhysicsWorld::forgetPairsOf(b2Body* body) {
    for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
        forgetPairsWith(f->GetUserData().pointer);
    }
}

void PhysicsWorld::detachColliders(const Rigidbody2D& rb) {
    for (Collider2D* c : colliders_)
        if (c->attached_ == &rb) c->lose(*this);
    attachmentDirty_ = true;
}

void PhysicsWorld::wake(b2Body* body) {
    if (body->GetType() == b2_staticBody)
        wakeAround(body);
    else
        body->SetAwake(true);
}

void PhysicsWorld::wakeAround(b2Body* body) {
    struct Waker : b2QueryCallback {
        bool ReportFixture(b2Fixture* f) override {
            if (f->GetBody()->GetType() != b2_staticBody) f->GetBody()->SetAwake(true);
            return true;
        }
    } waker;
    // Those it touched before it moved too: Box2D never ends a contact between a static and a
    // sleeping body, so a trigger moved off a sleeping body would stay entered.
    for (b2ContactEdge* ce = body->GetContactList(); ce; ce = ce->next) ce->other->SetAwake(true);
    for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext())
        if (f->GetBody()->IsEnabled()) box2d_.QueryAABB(&waker, f->GetAABB(0));
}

bool PhysicsWorld::solidAt(b2Vec2 p, const std::vector<const GameObject*>& exclude,
                           FixtureRef& out) const {
    auto excluded = [&](const ObjectRef& r) {
        return std::find(exclude.begin(), exclude.end(), r.get()) != exclude.end();
    };
    bool found = false;
    forFixturesAt(box2d_, p, [&](b2Fixture* f) {
        if (f->IsSensor()) return true;
        const FixtureRef* r = fixtureKeys_.Find(f->GetUserData().pointer);
        if (!r || excluded(r->collider) || excluded(bodyObject(r->body))) return true;
        out = *r;
        found = true;
        return false;
    });
    return found;
}

std::vector<GameObject*> PhysicsWorld::OverlapPoint(Vec2 point, float reach) {
    sync();
    std::vector<GameObject*> out;
    auto add = [&](b2Fixture* f) {
        if (const FixtureRef* r = fixtureKeys_.Find(f->GetUserData().pointer))
            if (GameObject* o = r->collider.get();
                o && std::find(out.begin(), out.end(), o) == out.end())
                out.push_back(o);
        return true;
    };
    if (reach <= 0) {
        forFixturesAt(box2d_, {point.x, point.y}, [&](b2Fixture* f) { return add(f); });
        return out;
    }
    if (!std::isfinite(point.x) || !std::isfinite(point.y)) return out;
    // The shapes that meet a square of the reach around the point.
    struct Query : b2QueryCallback {
        b2PolygonShape square;
        decltype(add)* fn;
        bool ReportFixture(b2Fixture* f) override {
            const b2Transform here({0, 0}, b2Rot(0));
            const b2Transform& body = f->GetBody()->GetTransform();
            return !b2TestOverlap(f->GetShape(), 0, &square, 0, body, here) || (*fn)(f);
        }
    } q;
    q.square.SetAsBox(reach, reach, {point.x, point.y}, 0);
    q.fn = &add;
    const b2Vec2 corner(reach, reach), at(point.x, point.y);
    box2d_.QueryAABB(&q, b2AABB{at - corner, at + corner});
    return out;
}

}  // namespace ef

// Parts of Box2D and of the C library it calls are replaced here, each whole: the shared
// library calls them through its symbol table, so these definitions take their place, and a
// static one (the browser's, or the one built with the game) leaves its own files (and the C
// library's) for them out.
//
// Its rotations (a body's angle to its rotation, every step) call the C library's float sine,
// cosine and arc tangent, whose last bits differ between glibc and the browser's library, so the
// two builds parted ways wherever something turned. The program's own (platform/portablemath.hpp)
// take their place, for Box2D and for any other library in the process (they are as exact).
// glibc declares them noexcept, the browser's library plainly.
#ifdef __GLIBC__
#define EF_LIBM_NOEXCEPT noexcept
#else
#define EF_LIBM_NOEXCEPT
#endif
extern "C" {
float sinf(float x) EF_LIBM_NOEXCEPT { return ef::Sin(x); }
float cosf(float x) EF_LIBM_NOEXCEPT { return ef::Cos(x); }
void sincosf(float x, float* s, float* c) EF_LIBM_NOEXCEPT { ef::SinCos(x, *s, *c); }
float atan2f(float y, float x) EF_LIBM_NOEXCEPT { return ef::Atan2(y, x); }
}
#undef EF_LIBM_NOEXCEPT

// It times every step and every island with the system clock only to fill in its profile,
// which nothing here reads; in a crowded level that clock was an eighth of the headless game's
// time.
b2Timer::b2Timer() {}
void b2Timer::Reset() {}
float b2Timer::GetMilliseconds() const { return 0.0f; }

#if !defined(__EMSCRIPTEN__)
// It keeps every body, fixture and contact block it ever had at once in a pool of its own and
// hands none back while the world lives, so an endless level held the memory of its biggest
// crowd so far (about 1 kB a monster in a pile) for good. The program's heap hands it back.
// The browser build links the library's own pool: its page never gives memory back anyway.
b2BlockAllocator::b2BlockAllocator() : m_chunks(nullptr), m_chunkCount(0), m_chunkSpace(0), m_freeLists{} {}
b2BlockAllocator::~b2BlockAllocator() {}
void b2BlockAllocator::Clear() {}
void* b2BlockAllocator::Allocate(int32 size) {
    return size > 0 ? ::operator new(static_cast<std::size_t>(size)) : nullptr;
}
void b2BlockAllocator::Free(void* p, int32 size) {
    if (size > 0) ::operator delete(p);
}
#endif
