#include "platform/physics/collider2d.hpp"

#include <box2d/box2d.h>

#include "platform/physics/physicsworld.hpp"
#include "platform/physics/rigidbody2d.hpp"
#include "platform/render/drawlist.hpp"

namespace ef {
namespace {
constexpr float kFriction = 0.4f;

bool sameMatrix(const Mat3& a, const Mat3& b) {
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            if (a.m[r][c] != b.m[r][c]) return false;
    return true;
}
}  // namespace

bool Collider2D::worldBounds(Vec2& lo, Vec2& hi) const {
    if (!fixture_) return false;
    const b2AABB box = fixture_->GetAABB(0);
    // A box's bounds carry Box2D's skin, which taps (point tests) do not.
    const b2Shape* shape = fixture_->GetShape();
    const float skin = shape->GetType() == b2Shape::e_polygon ? shape->m_radius : 0;
    lo = {box.lowerBound.x + skin, box.lowerBound.y + skin};
    hi = {box.upperBound.x - skin, box.upperBound.y - skin};
    return true;
}

void Collider2D::Draw(DrawList& out) const {
    Vec2 lo, hi;
    if (!showOutlines || !worldBounds(lo, hi)) return;
    constexpr float kEdge = 0.05f;  // metres: a thin line at any zoom the levels use
    const Color colour = isTrigger_ ? Color{0.2f, 1, 0.3f, 1} : Color{1, 0.25f, 0.2f, 1};
    const Vec2 size = hi - lo, centre = (lo + hi) * 0.5f;
    auto edge = [&](Vec2 at, Vec2 extent) {
        DrawItem d;
        d.center = at;
        d.size = extent;
        d.color = colour;
        d.order = 1000;  // over every sprite of the world
        out.Add(std::move(d));
    };
    edge({centre.x, lo.y}, {size.x, kEdge});
    edge({centre.x, hi.y}, {size.x, kEdge});
    edge({lo.x, centre.y}, {kEdge, size.y});
    edge({hi.x, centre.y}, {kEdge, size.y});
}

Vec2 Collider2D::Placement::toWorld(Vec2 local) const {
    Vec3 w = position + matrix * Vec3{local.x, local.y, 0};
    return {w.x, w.y};
}

Collider2D::Placement Collider2D::placement() const {
    return {transform().position(), transform().worldMatrix()};
}

void Collider2D::describeCommon(Describer& d) {
    d.field("offset", offset_);
    d.field("isTrigger", isTrigger_);
}

void Collider2D::OnEnable() {}  // built at the next sync

void Collider2D::OnDisable() {
    if (physics()) drop(*physics());
}

Rigidbody2D* Collider2D::findRigidbody() const {
    for (GameObject* o = &gameObject(); o; o = o->parent())
        if (auto* rb = o->Get<Rigidbody2D>(); rb && rb->physics() == physics()) return rb;
    return nullptr;
}

std::uint64_t Collider2D::placementVersion() const {
    // Versions add up along the parents, so the difference changes only when something
    // between this object and the body's object moves.
    std::uint64_t v = transform().version();
    return attached_ ? v - attached_->transform().version() : v;
}

void Collider2D::sync(PhysicsWorld& pw) {
    if (!isActiveAndEnabled()) return;
    if (built_ && pw.attachmentDirty_ && findRigidbody() != attached_) drop(pw);
    if (!built_) return build(pw);
    b2Body* body = attached_ ? attached_->body_ : ownBody_;
    // Box2D keeps a contact going when a fixture turns sensor without reporting it: a new
    // fixture starts its contacts afresh, as triggers or as solids.
    const bool kindChanged = fixture_ && fixture_->IsSensor() != isTrigger_;
    if (kindChanged) removeFixture(pw);
    std::uint64_t v = placementVersion();
    const bool between = v != seenVersion_;  // something between this object and the body
    bool moved = between || (attached_ && attached_->moved_);
    if (!moved && !kindChanged && inputs() == seenInputs_) return;
    // The body's object moved and nothing between: with the same turning and scale the shape in
    // the body's frame is the one it has, so a walking body is not refitted every step.
    if (!between && !kindChanged && fixture_ && attached_ && inputs() == seenInputs_ &&
        sameMatrix(transform().worldMatrix(), seenMatrix_))
        return;
    seenVersion_ = v;
    seenInputs_ = inputs();
    seenMatrix_ = transform().worldMatrix();
    if (ownBody_ && moved) {
        Vec3 p = transform().position();
        if (!finiteOrWarn({p.x, p.y}, "position")) return;
        ownBody_->SetTransform({p.x, p.y}, 0);
    }
    if (reshape(pw, body) || (ownBody_ && moved)) pw.wake(body);
}

void Collider2D::build(PhysicsWorld& pw) {
    attached_ = findRigidbody();
    b2Body* body;
    if (attached_) {
        body = attached_->body_;
        if (!body) return;
    } else {
        // Turning and scale go into the shape; the body itself only follows the position.
        Vec3 p = transform().position();
        if (!finiteOrWarn({p.x, p.y}, "position")) return;
        b2BodyDef def;
        def.type = b2_staticBody;
        def.position = {p.x, p.y};
        def.userData.pointer = pw.bodyKeys_.Add(gameObject().ref());
        body = ownBody_ = pw.box2d_.CreateBody(&def);
    }
    built_ = true;
    seenVersion_ = placementVersion();
    seenInputs_ = inputs();
    seenMatrix_ = transform().worldMatrix();
    if (reshape(pw, body)) pw.wake(body);
}

void Collider2D::removeFixture(PhysicsWorld& pw) {
    pw.forgetFixture(key_);
    fixture_->GetBody()->DestroyFixture(fixture_);
    fixture_ = nullptr;
    if (attached_) attached_->massDirty_ = true;
}

bool Collider2D::reshape(PhysicsWorld& pw, b2Body* body) {
    if (!computeShape(body->GetTransform())) {
        if (fixture_) removeFixture(pw);
        return false;
    }
    if (fixture_) {
        if (sameShape(*fixture_->GetShape())) return false;
        copyShapeInto(*fixture_->GetShape());
        body->SetTransform(body->GetPosition(), body->GetAngle());  // refreshes the broad phase
    } else {
        b2FixtureDef def;
        def.shape = &shape();
        def.density = 1;
        def.friction = kFriction;
        def.isSensor = isTrigger_;
        def.userData.pointer = key_ =
            pw.fixtureKeys_.Add(FixtureRef{gameObject().ref(), body->GetUserData().pointer});
        fixture_ = body->CreateFixture(&def);
    }
    if (attached_) attached_->massDirty_ = true;
    return true;
}

void Collider2D::drop(PhysicsWorld& pw) {
    if (fixture_ && !ownBody_) removeFixture(pw);
    if (ownBody_) {
        pw.bodyKeys_.Remove(ownBody_->GetUserData().pointer);
        pw.box2d_.DestroyBody(ownBody_);  // its fixture goes with it
        ownBody_ = nullptr;
    }
    lose(pw);
}

void Collider2D::lose(PhysicsWorld& pw) {
    if (fixture_) pw.forgetFixture(key_);
    fixture_ = nullptr;
    attached_ = nullptr;
    built_ = false;
}

}  // namespace ef
