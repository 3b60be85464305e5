/*
 * Reads a bone rig and keyed animations, and works out where each bone stands at a given time.
 * Rig::Read comes first, because PoseAnim::Read turns bone names into indices of that rig, and
 * poses, places and spring angles all share this indexing. FillPose blends the two keys around a
 * time, and FillWorld chains the result from parent to child, adding one extra angle per bone.
 * Those extra angles come from SpringTable, which runs the animation through both steps once when
 * built and afterwards only looks its rows up.
 */
#include "platform/anim/rig.hpp"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace ef {
namespace {

using Json = nlohmann::json;

constexpr double kPiDouble = 3.14159265358979323846;  // poses are worked out in double

// Puts where in front of the message; Figure::Read relies on that start to see that the place is
// already named.
[[noreturn]] void fail(const std::string& where, const std::string& what) {
    throw std::runtime_error(where + ": " + what);
}

// A value of the wrong type counts as missing: a length of "2" in quotes quietly gives the
// fallback.
double num(const Json& j, const char* key, double fallback) {
    auto it = j.find(key);
    return it != j.end() && it->is_number() ? it->get<double>() : fallback;
}

BoneValue lerp(const BoneValue& p, const BoneValue& q, double u, double restAlpha) {
    // A negative opacity means the key gave none, so the bone's rest opacity stands in before
    // blending. From none with rest 0.8 to 0, halfway gives 0.4; blending the marker itself would
    // give -0.5.
    double po = p.o < 0 ? restAlpha : p.o, qo = q.o < 0 ? restAlpha : q.o;
    return {p.a + (q.a - p.a) * u, p.x + (q.x - p.x) * u, p.y + (q.y - p.y) * u,
            p.s + (q.s - p.s) * u, po + (qo - po) * u,    p.sx + (q.sx - p.sx) * u};
}

BoneValue readBoneValue(const Json& j, const std::string& where) {
    BoneValue v;
    // A bare number is short for an angle; the other values keep the defaults of BoneValue.
    if (j.is_number()) {
        v.a = j.get<double>();
        return v;
    }
    if (!j.is_object()) fail(where, "a bone's value is an angle or {a, x, y, s, o}");
    v.a = num(j, "a", 0);
    v.x = num(j, "x", 0);
    v.y = num(j, "y", 0);
    v.s = num(j, "s", 1);
    // -1 marks an opacity that was not given, which lerp replaces by the bone's rest opacity; 0
    // would mean hidden.
    v.o = num(j, "o", -1);
    v.sx = num(j, "sx", 1);
    return v;
}

/// The simulation's clock step and the springs' stiffness and damping.
constexpr double kStep = 1.0 / 120, kStiff = 90, kDamp = 9;

}  // namespace

Affine Affine::Rotate(double deg) {
    // The sign is turned so that a positive angle swings +y, the way a bone runs, towards +x: at
    // 90 degrees (0, 1) goes to (1, 0). Figure::bound repeats this sign by hand.
    double r = -deg * kPiDouble / 180, cs = std::cos(r), sn = std::sin(r);
    return {cs, sn, -sn, cs, 0, 0};
}

int Rig::indexOf(const std::string& bone) const {
    for (std::size_t i = 0; i < bones.size(); ++i)
        if (bones[i].name == bone) return static_cast<int>(i);
    return -1;
}

// The order of the file is kept, and with it the rule the rest of the code leans on: a parent's
// index is below its children's.
Rig Rig::Read(const Json& j, const std::string& where) {
    Rig rig;
    auto bones = j.find("bones");
    if (bones == j.end() || !bones->is_array() || bones->empty())
        fail(where, "needs a list of \"bones\"");
    for (const Json& bj : *bones) {
        if (!bj.is_object()) fail(where, "a bone is an object");
        RigBone b;
        b.name = bj.value("name", "");
        if (b.name.empty()) fail(where, "a bone without a name");
        if (rig.indexOf(b.name) >= 0) fail(where, "bone \"" + b.name + "\" twice");
        std::string parent = bj.value("parent", "");
        if (!parent.empty()) {
            // Searches only the bones read so far and not this one, so a bone cannot be its own
            // ancestor and one pass from front to back can place them all.
            b.parent = rig.indexOf(parent);
            if (b.parent < 0)
                fail(where, "bone \"" + b.name + "\": parent \"" + parent + "\" not above it");
        }
        if (auto at = bj.find("at"); at != bj.end()) {
            if (!at->is_array() || at->size() != 2 || !(*at)[0].is_number() ||
                !(*at)[1].is_number())
                fail(where, "bone \"" + b.name + "\": \"at\" is [x, y]");
            // An explicit place, in the parent's frame, replaces the usual joint at the parent's
            // far end.
            b.atEnd = false;
            b.ax = (*at)[0].get<double>();
            b.ay = (*at)[1].get<double>();
        } else if (b.parent < 0) {
            // A root has no parent whose end it could sit on.
            b.atEnd = false;
        }
        b.angle = num(bj, "angle", 0);
        b.length = num(bj, "length", 0);
        if (auto lim = bj.find("limits"); lim != bj.end()) {
            // Low above high is refused because std::clamp, which FillPose uses with these limits,
            // requires them in order. Equal limits are allowed and fix the angle.
            if (!lim->is_array() || lim->size() != 2 || !(*lim)[0].is_number() ||
                !(*lim)[1].is_number() || (*lim)[0].get<double>() > (*lim)[1].get<double>())
                fail(where, "bone \"" + b.name + "\": \"limits\" is [low, high]");
            b.lo = (*lim)[0].get<double>();
            b.hi = (*lim)[1].get<double>();
        }
        b.z = num(bj, "z", 0);
        b.alpha = num(bj, "alpha", 1);
        b.spring = num(bj, "spring", 0);
        b.scale = num(bj, "scale", 1);
        rig.bones.push_back(b);
    }
    return rig;
}

Easing easingNamed(const std::string& name) {
    if (name == "linear") return Easing::Linear;
    if (name == "in") return Easing::In;
    if (name == "out") return Easing::Out;
    if (name == "inout") return Easing::InOut;
    if (name == "step") return Easing::Step;
    // PoseAnim::Read catches this and adds the place, which is not known here.
    throw std::runtime_error("unknown easing \"" + name + "\"");
}

// For u in 0..1 each curve stays within 0..1, and Figure::bound depends on it: a curve that
// overshoots would carry parts outside the stored box. At u = 0.5 In gives 0.25, Out 0.75 and
// InOut 0.5.
double eased(Easing kind, double u) {
    switch (kind) {
        case Easing::Linear:
            return u;
        case Easing::In:
            return u * u;
        case Easing::Out:
            return 1 - (1 - u) * (1 - u);
        case Easing::InOut:
            return u * u * (3 - 2 * u);
        case Easing::Step:
            // Holds the earlier key's value for the whole span; the jump comes when FillPose moves
            // on to the next key.
            return 0;
    }
    return u;
}

PoseAnim PoseAnim::Read(const Json& aj, const Rig& rig, const std::string& where) {
    if (!aj.is_object()) fail(where, "an animation is an object");
    PoseAnim a;
    a.length = num(aj, "length", 1);
    a.loop = aj.value("loop", false);
    a.fps = num(aj, "fps", 12);
    a.travelX = num(aj, "travel", 0);
    // The length is a divisor in stretched and in the wrapping of loops, so zero must not get
    // through.
    if (!(a.length > 0) || !(a.fps > 0)) fail(where, "length and fps must be above 0");
    auto keys = aj.find("keys");
    if (keys == aj.end() || !keys->is_array() || keys->empty())
        fail(where, "needs a list of \"keys\"");
    for (const Json& kj : *keys) {
        if (!kj.is_object()) fail(where, "a key is an object");
        PoseKey k;
        k.t = num(kj, "t", 0);
        k.alpha = num(kj, "alpha", 1);
        // Every key has a slot for every bone, which lets the blend index both keys alike. A bone
        // the key does not name gets the default value, not the one from the key before.
        k.bones.resize(rig.bones.size());
        // The small allowance lets a key at the very end pass despite rounding.
        if (k.t < 0 || k.t > a.length + 1e-9) fail(where, "key time outside the length");
        // Strictly rising times let FillPose find its key by walking forward, and keep the span
        // between two neighbours above zero.
        if (!a.keys.empty() && k.t <= a.keys.back().t) fail(where, "keys must go forward in time");
        try {
            // The easing belongs to the span that starts at this key, not to the one that leads to
            // it.
            k.ease = easingNamed(kj.value("ease", "inout"));
        } catch (const std::exception& e) {
            fail(where, e.what());
        }
        if (auto b = kj.find("bones"); b != kj.end() && b->is_object()) {
            for (auto& [bone, vj] : b->items()) {
                const int i = rig.indexOf(bone);
                if (i < 0) fail(where, "unknown bone \"" + bone + "\"");
                k.bones[static_cast<std::size_t>(i)] = readBoneValue(vj, where + "." + bone);
            }
        }
        a.keys.push_back(std::move(k));
    }
    return a;
}

PoseAnim PoseAnim::stretched(double newLength) const {
    PoseAnim s = *this;
    // From length 1 to 2, k is 2: a key at 0.25 moves to 0.5 and a travel speed of 100 drops to
    // 50, so the ground covered in one pass stays the same.
    const double k = newLength / length;
    for (PoseKey& key : s.keys) key.t *= k;
    s.length = newLength;
    s.travelX /= k;
    return s;
}

double PoseAnim::localTime(double t) const {
    // Written as a negated test so that an undefined time gives 0 as well as a negative one.
    if (!(t > 0)) return 0;
    // With length 2, a time of 5 becomes 1 in a loop and 2 in a one-shot; a loop at exactly 2 is
    // back at 0.
    return loop ? std::fmod(t, length) : std::min(t, length);
}

Pose poseAt(const Rig& rig, const PoseAnim& anim, double t) {
    Pose pose;
    FillPose(rig, anim, t, pose);
    return pose;
}

// Expects a time already brought into the animation by localTime; it does not wrap t itself. The
// caller's pose is written over, so its storage can serve again.
void FillPose(const Rig& rig, const PoseAnim& anim, double t, Pose& pose) {
    pose.bones.resize(rig.bones.size());
    pose.alpha = 1;
    for (std::size_t i = 0; i < rig.bones.size(); ++i) pose.bones[i].o = rig.bones[i].alpha;
    const auto& keys = anim.keys;
    if (keys.empty()) return;
    // The key at or before t, and the one after it (wrapping for loops).
    std::size_t k = 0;
    while (k + 1 < keys.size() && keys[k + 1].t <= t) ++k;
    const PoseKey* from = &keys[k];
    // With both ends on the same key the span stays 0 and u is 0, which is how a one-shot holds
    // its last key.
    const PoseKey* to = from;
    double span = 0, into = 0;
    if (t < keys.front().t) {
        // Before the first key its values hold, in a loop too.
        from = to = &keys.front();
    } else if (k + 1 < keys.size()) {
        to = &keys[k + 1];
        span = to->t - from->t;
        into = t - from->t;
    } else if (anim.loop && keys.size() > 1) {
        to = &keys.front();
        // Runs from the last key over the end to the first. With length 1, the last key at 0.8 and
        // the first at 0, the span is 0.2, so t = 0.9 is halfway.
        span = anim.length - from->t + to->t;
        into = t - from->t;
    }
    double u = span > 0 ? eased(from->ease, std::clamp(into / span, 0.0, 1.0)) : 0;
    for (std::size_t i = 0; i < rig.bones.size(); ++i) {
        const RigBone& b = rig.bones[i];
        BoneValue v = lerp(from->bones[i], to->bones[i], u, b.alpha);
        // Limits the blended angle only; the rest angle and the spring are added later, in
        // FillWorld.
        v.a = std::clamp(v.a, b.lo, b.hi);
        pose.bones[i] = v;
    }
    pose.alpha = from->alpha + (to->alpha - from->alpha) * u;
}

std::vector<Affine> worldOf(const Rig& rig, const Pose& pose, const Affine& base,
                            const std::vector<double>& extra) {
    std::vector<Affine> world;
    FillWorld(rig, pose, base, extra, world);
    return world;
}

// The extra list needs an entry for each bone, as it is indexed without a check; SpringTable's
// samples have that size.
void FillWorld(const Rig& rig, const Pose& pose, const Affine& base,
               const std::vector<double>& extra, std::vector<Affine>& world) {
    world.resize(rig.bones.size());
    for (std::size_t i = 0; i < rig.bones.size(); ++i) {
        const RigBone& b = rig.bones[i];
        const BoneValue& v = pose.bones[i];
        Affine parent = base;
        double jx = b.ax, jy = b.ay;
        if (b.parent >= 0) {
            // Already computed in this pass, because parents come first in the rig.
            parent = world[static_cast<std::size_t>(b.parent)];
            if (b.atEnd) jx = 0, jy = rig.bones[static_cast<std::size_t>(b.parent)].length;
        }
        // Read from right to left: size the bone, turn it about its joint, move the joint into
        // place, then follow the parent. A parent's size therefore also scales its children's
        // offsets.
        world[i] = parent * Affine::Translate(jx + v.x, jy + v.y) *
                   Affine::Rotate(b.angle + v.a + extra[i]) * Affine::Scale(v.s * b.scale, v.sx);
    }
}

SpringTable::SpringTable(const Rig& rig, const PoseAnim& anim) : bones_(rig.bones.size()) {
    for (std::size_t i = 0; i < rig.bones.size(); ++i)
        if (rig.bones[i].spring > 0) springs_.push_back(static_cast<int>(i));
    if (springs_.empty()) return;
    // A loop is simulated for two passes and read from the second, so the springs are already
    // swinging when it starts. With length 1, a sample at 0.25 reads the row near 1.25.
    offset_ = anim.loop ? anim.length : 0;
    std::vector<double> angle(bones_, 0.0), speed(bones_, 0.0), lastX(bones_, 0.0);
    bool first = true;
    // The clock runs as a sum of steps: a sample at t stands where a simulation up to t stopped.
    const double end = offset_ + anim.length;
    for (double now = 0; now <= end + 1e-9; now += kStep) {
        double local = anim.loop ? std::fmod(now, anim.length) : std::min(now, anim.length);
        // The angles of the step before go into the places, so a spring that hangs from another
        // feels its parent swing.
        std::vector<Affine> w = worldOf(rig, poseAt(rig, anim, local), Affine{}, angle);
        for (int i : springs_) {
            const RigBone& b = rig.bones[static_cast<std::size_t>(i)];
            const std::size_t u = static_cast<std::size_t>(i);
            double x = w[u].e;
            // The first step has no earlier place to compare with; taking lastX as it stands would
            // look like a sudden jump.
            double vx = first ? 0 : (x - lastX[u]) / kStep;
            lastX[u] = x;
            // The spring leans against the sideways motion of its joint, with the animation's
            // travel added. A spring of 20 at speed 100 aims for -20 degrees, and the clamp keeps
            // the aim within 80 either way.
            double target = std::clamp(-b.spring * (vx + anim.travelX) / 100.0, -80.0, 80.0);
            // The speed is updated first and the angle then uses the new speed, which keeps the
            // swing steadier than the other order. From rest with a target of -20, the speed
            // becomes -1800 / 120 = -15 and the angle -0.125.
            speed[u] += (kStiff * (target - angle[u]) - kDamp * speed[u]) * kStep;
            angle[u] += speed[u] * kStep;
        }
        first = false;
        times_.push_back(now);
        // One row per step and one column per spring, in the order of springs_: the angle of
        // spring s in row n is at n * springs_.size() + s.
        for (int i : springs_) angles_.push_back(angle[static_cast<std::size_t>(i)]);
    }
}

// Takes the last row at or before t without blending. Sample hands over to it when there are fewer
// than two rows, which includes a rig without springs, where zeros remain.
void SpringTable::SampleHeld(double t, std::vector<double>& out) const {
    out.assign(bones_, 0.0);
    if (times_.empty()) return;
    // The row times are sums of steps and may lie a hair above the exact value; the allowance
    // still counts such a row as reached.
    const double end = offset_ + t + 1e-9;
    std::size_t n = static_cast<std::size_t>(std::upper_bound(times_.begin(), times_.end(), end) -
                                             times_.begin());
    n = n == 0 ? 0 : n - 1;
    for (std::size_t s = 0; s < springs_.size(); ++s)
        out[static_cast<std::size_t>(springs_[s])] = angles_[n * springs_.size() + s];
}

void SpringTable::Sample(double t, std::vector<double>& out) const {
    out.assign(bones_, 0.0);
    if (times_.size() < 2) return SampleHeld(t, out);
    const double at = std::clamp(offset_ + t, 0.0, times_.back());
    std::size_t n = static_cast<std::size_t>(std::upper_bound(times_.begin(), times_.end(), at) -
                                             times_.begin());
    // Keeps both n - 1 and n inside the table: at the very last time the search gives the size,
    // and the blend then ends on the last row.
    n = std::clamp<std::size_t>(n, 1, times_.size() - 1);
    const std::size_t lo = n - 1, k = springs_.size();
    const double span = times_[n] - times_[lo];
    // Halfway between two rows u is 0.5 and the angle is the mean of theirs, so playback faster
    // than the simulation's step does not stutter.
    const double u = span > 0 ? std::clamp((at - times_[lo]) / span, 0.0, 1.0) : 0;
    for (std::size_t s = 0; s < k; ++s)
        out[static_cast<std::size_t>(springs_[s])] =
            angles_[lo * k + s] + (angles_[n * k + s] - angles_[lo * k + s]) * u;
}

// Covers every row, a loop's first pass included, and begins at 0, so the range may be wider than
// what Sample gives but not narrower: blending between rows cannot leave it. Bones without a
// spring get 0..0.
void SpringTable::Ranges(std::vector<double>& lo, std::vector<double>& hi) const {
    lo.assign(bones_, 0.0);
    hi.assign(bones_, 0.0);
    const std::size_t k = springs_.size();
    // Testing k first also avoids dividing by zero when there are no springs.
    for (std::size_t n = 0; k > 0 && n < angles_.size() / k; ++n)
        for (std::size_t s = 0; s < k; ++s) {
            const std::size_t bone = static_cast<std::size_t>(springs_[s]);
            lo[bone] = std::min(lo[bone], angles_[n * k + s]);
            hi[bone] = std::max(hi[bone], angles_[n * k + s]);
        }
}

}  // namespace ef
