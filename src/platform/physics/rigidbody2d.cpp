/*
 * Carries placement and motion between a scene object and its Box2D body. In a physics step sync
 * makes the body or pushes in a placement that a script changed, beforeStep applies the summed
 * force, and writeBack copies the result to the transform once Box2D has stepped. The transform's
 * version tells a script's move from the body's own, so writeBack saves it after its last change
 * to the transform. Values set before the body exists wait in fields that are read later.
 */
#include "platform/physics/rigidbody2d.hpp"

#include <box2d/box2d.h>

#include "platform/log.hpp"
#include "platform/physics/physicsworld.hpp"

namespace ef {
namespace {
constexpr float kAngularDamping = 0.05f;
}

Vec2 Rigidbody2D::velocity() const {
    if (!body_) return pendingVelocity_;
    b2Vec2 v = body_->GetLinearVelocity();
    return {v.x, v.y};
}

void Rigidbody2D::SetVelocity(Vec2 v) {
    if (!finiteOrWarn({v.x, v.y}, "velocity")) return;
    if (body_)
        body_->SetLinearVelocity({v.x, v.y});
    else
        pendingVelocity_ = v;
}

void Rigidbody2D::AddForce(Vec2 force) {
    if (finiteOrWarn({force.x, force.y}, "force")) force_ = force_ + force;
}

void Rigidbody2D::SetGravityScale(float scale) {
    if (!finiteOrWarn({scale}, "gravity scale")) return;
    gravityScale_ = scale;
    if (body_) body_->SetGravityScale(scale);
}

void Rigidbody2D::SetFreeze(bool x, bool y, bool rotation) {
    freezeX_ = x, freezeY_ = y;
    if (rotation == freezeRotation_) return;
    freezeRotation_ = rotation;
    if (!body_) return;
    body_->SetFixedRotation(rotation);  // resets the mass from the fixtures
    fitMass();
}

Vec2 Rigidbody2D::position() const {
    if (!body_) return transform().position().xy();
    b2Vec2 p = body_->GetPosition();
    return {p.x, p.y};
}

void Rigidbody2D::OnEnable() {
    if (body_) body_->SetEnabled(true);
}

void Rigidbody2D::OnDisable() {
    if (!body_ || !physics()) return;
    physics()->forgetPairsOf(body_);
    body_->SetEnabled(false);
}

void Rigidbody2D::Describe(Describer& d) {
    d.field("bodyType", bodyType_);
    d.field("mass", mass_);
    d.field("gravityScale", gravityScale_);
    d.field("freezeX", freezeX_);
    d.field("freezeY", freezeY_);
    d.field("freezeRotation", freezeRotation_);
    d.field("linearDamping", linearDamping_);
}

void Rigidbody2D::placement(float& x, float& y, float& angle) {
    const Transform& t = transform();
    Vec3 p = t.position();
    Mat3 r = t.worldRotation();
    // A body only turns about z: a mirrored object turns the other way on screen.
    mirror_ = r.m[0][0] * r.m[1][1] - r.m[0][1] * r.m[1][0] < 0 ? -1.0f : 1.0f;
    x = p.x, y = p.y;
    // A half turn about y makes the upper-left 2x2 of r diag(-1, 1), with determinant -1, so an
    // Euler z of 0.5 becomes a body angle of -0.5. writeBack multiplies by mirror_ again to get
    // back.
    angle = mirror_ * r.toEuler().z;
}

void Rigidbody2D::sync(PhysicsWorld& pw) {
    moved_ = false;
    if (!body_) {
        b2BodyDef def;
        if (bodyType_ == "kinematic") {
            def.type = b2_kinematicBody;
        } else if (bodyType_ == "static") {
            def.type = b2_staticBody;
        } else {
            if (bodyType_ != "dynamic")
                Log::Warning("Rigidbody2D of " + gameObject().path() + ": unknown bodyType \"" +
                             bodyType_ + "\", using dynamic");
            def.type = b2_dynamicBody;
        }
        placement(def.position.x, def.position.y, def.angle);
        // No body until the placement is finite; it is tried again every step.
        if (!finiteOrWarn({def.position.x, def.position.y, def.angle}, "placement")) return;
        def.linearVelocity = {pendingVelocity_.x, pendingVelocity_.y};
        def.linearDamping = linearDamping_;
        def.angularDamping = kAngularDamping;
        def.gravityScale = gravityScale_;
        def.fixedRotation = freezeRotation_;
        def.enabled = isActiveAndEnabled();
        // The key is added only once the placement has passed, so retries do not pile up keys for
        // bodies that were never made.
        def.userData.pointer = pw.bodyKeys_.Add(gameObject().ref());
        body_ = pw.box2d_.CreateBody(&def);
        seenVersion_ = transform().version();
        lastPos_ = {def.position.x, def.position.y};
        lastAngle_ = def.angle;
        moved_ = massDirty_ = true;
        return;
    }
    // Returning before seenVersion_ is updated means a move made while the body is off is still
    // picked up after it is enabled.
    if (!body_->IsEnabled()) return;
    std::uint64_t v = transform().version();
    if (v == seenVersion_) return;
    seenVersion_ = v;
    float x, y, a;
    placement(x, y, a);
    if (!finiteOrWarn({x, y, a}, "placement")) return;
    body_->SetTransform({x, y}, a);
    lastPos_ = {x, y};
    lastAngle_ = a;
    moved_ = true;
    pw.wake(body_);
}

void Rigidbody2D::beforeStep() {
    if (!body_ || !body_->IsEnabled()) {
        // A force queued without an enabled body is dropped, not saved up for later.
        force_ = {};
        return;
    }
    b2Vec2 p = body_->GetPosition();
    // Taken after sync, so a script can still move a frozen axis: placed at x 3 and pushed to 3.2
    // by the step, the body returns to 3 in writeBack.
    frozen_ = {p.x, p.y};
    if (freezeX_ || freezeY_) {
        b2Vec2 v = body_->GetLinearVelocity();
        if (freezeX_) v.x = 0;
        if (freezeY_) v.y = 0;
        body_->SetLinearVelocity(v);
    }
    if (force_.x != 0 || force_.y != 0) body_->ApplyForceToCenter({force_.x, force_.y}, true);
    force_ = {};
}

void Rigidbody2D::writeBack() {
    if (!body_ || body_->GetType() == b2_staticBody || !body_->IsEnabled()) return;
    b2Vec2 p = body_->GetPosition();
    float a = body_->GetAngle();
    // Forces and contacts inside the step can still push a frozen axis, so its coordinate is put
    // back here and its speed cleared again.
    if (freezeX_ || freezeY_) {
        b2Vec2 v = body_->GetLinearVelocity();
        if (freezeX_) p.x = frozen_.x, v.x = 0;
        if (freezeY_) p.y = frozen_.y, v.y = 0;
        body_->SetLinearVelocity(v);
        if (p != body_->GetPosition()) body_->SetTransform(p, a);
    }
    Transform& t = transform();
    // Compared exactly with the last synced values, so a resting body leaves its transform
    // untouched.
    if (p.x != lastPos_.x || p.y != lastPos_.y) {
        Vec3 old = t.position();
        t.SetPosition({p.x, p.y, old.z});
    }
    if (a != lastAngle_) {
        bool root = gameObject().parent() == nullptr;
        Vec3 e = root ? t.localEulerAngles() : t.eulerAngles();
        // Only the turn since the last sync is added, which keeps the object's x and y angles.
        // With mirror_ -1, a body going from 0.5 to 0.6 lowers z by 0.1.
        e.z += mirror_ * (a - lastAngle_);
        root ? t.SetLocalEulerAngles(e) : t.SetEulerAngles(e);
    }
    lastPos_ = {p.x, p.y};
    lastAngle_ = a;
    seenVersion_ = t.version();
}

void Rigidbody2D::fitMass() {
    massDirty_ = false;
    if (!body_ || body_->GetType() != b2_dynamicBody) return;
    // Starts again from the fixtures' own mass, so repeated calls do not scale an already scaled
    // inertia. Fixtures giving mass 4 and inertia 2 with mass_ 1 end at inertia 0.5; a mass_ of
    // zero or less counts as 1.
    body_->ResetMassData();
    b2MassData md;
    body_->GetMassData(&md);
    float m = mass_ > 0 ? mass_ : 1;
    if (md.mass > 0) md.I *= m / md.mass;
    md.mass = m;
    body_->SetMassData(&md);
}

void Rigidbody2D::destroyBody(PhysicsWorld& pw) {
    if (!body_) return;
    // Colliders let go of their fixtures first, because DestroyBody frees those too, and the key
    // must be read while the body still exists.
    pw.detachColliders(*this);
    pw.bodyKeys_.Remove(body_->GetUserData().pointer);
    pw.box2d_.DestroyBody(body_);
    body_ = nullptr;
}

}  // namespace ef
