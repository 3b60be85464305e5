/*
 * Turns JSON and SVG sources on disk into posed vector frames of jointed figures. The Library
 * constructor does all the loading and cross-checks names between the tables as it goes, so rigs
 * and shapes have to be in place before the characters that refer to them. FrameSvg then works on
 * those tables without changing them: it turns a frame number into a time, blends the keys around
 * it, adds the swing of spring bones, chains the bone transforms from parent to child and writes
 * the parts from back to front. Each frame is worked out from scratch, so frames can be asked for
 * in any order.
 */
#include "art.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>
#include <stdexcept>

namespace art {
namespace fs = std::filesystem;
using Json = nlohmann::json;

namespace {

constexpr double kPi = 3.14159265358979323846;

// Callers carry on as if the check had passed, so this must not return.
[[noreturn]] void fail(const std::string& where, const std::string& what) {
    throw std::runtime_error(where + ": " + what);
}

std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    if (!in) fail(p.string(), "cannot read");
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

Json readJson(const fs::path& p) {
    // Parsing is set not to throw and to accept comments in the JSON. A syntax error comes back as
    // a discarded value, which the next check reports together with the path.
    Json j = Json::parse(readFile(p), nullptr, false, true);
    if (j.is_discarded() || !j.is_object()) fail(p.string(), "not a JSON object");
    return j;
}

// A value of the wrong type counts as missing: "length": "2" quietly gives the fallback.
double num(const Json& j, const char* key, double fallback) {
    auto it = j.find(key);
    return it != j.end() && it->is_number() ? it->get<double>() : fallback;
}

/// Every JSON file below dir, keyed by its path without ".json" relative to dir.
std::vector<std::pair<std::string, fs::path>> filesIn(const fs::path& dir, const std::string& ext) {
    std::vector<std::pair<std::string, fs::path>> out;
    std::error_code ec;
    // A missing folder counts as an empty one.
    if (!fs::is_directory(dir, ec)) return out;
    for (const auto& e : fs::recursive_directory_iterator(dir)) {
        if (!e.is_regular_file() || e.path().extension() != ext) continue;
        std::string rel = fs::relative(e.path(), dir).replace_extension().generic_string();
        out.emplace_back(rel, e.path());
    }
    // Directory order is unspecified; sorting makes loading, and which fault is reported first,
    // the same on every run.
    std::sort(out.begin(), out.end());
    return out;
}

/// A 2D affine map in SVG's convention: (x, y) -> (a x + c y + e, b x + d y + f).
struct Affine {
    double a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;
    // The right-hand map is applied first: Translate(10, 0) * Scale(2) takes (1, 0) to (12, 0),
    // not to (22, 0).
    Affine operator*(const Affine& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d, b * o.c + d * o.d,
                a * o.e + c * o.f + e, b * o.e + d * o.f + f};
    }
    static Affine Translate(double x, double y) { return {1, 0, 0, 1, x, y}; }
    /// Counter-clockwise on screen by deg degrees (y points down).
    static Affine Rotate(double deg) {
        // The angle is negated because y points down. Rotate(90) takes the tip of a hanging bone
        // of length 1 from (0, 1) to (1, 0), so the limb swings to the right.
        double r = -deg * kPi / 180, cs = std::cos(r), sn = std::sin(r);
        return {cs, sn, -sn, cs, 0, 0};
    }
    // s scales both axes and sx the width on top of that, so sx = 0 leaves a figure flat but still
    // s high.
    static Affine Scale(double s, double sx = 1) { return {s * sx, 0, 0, s, 0, 0}; }
};

std::string fmt(double v) {
    char b[32];
    // Tiny values are written as plain zero, which also avoids "-0.000". The text serves as part
    // of a key for stretched animations too, so lengths that agree to three decimals share one
    // entry.
    std::snprintf(b, sizeof b, "%.3f", std::abs(v) < 5e-4 ? 0.0 : v);
    return b;
}

// A negative opacity is replaced by the rest opacity before blending. With rest 0, going from -1
// to 1 at u = 0.5 gives 0.5; blending the raw -1 would give 0.
BoneValue lerp(const BoneValue& p, const BoneValue& q, double u, double restAlpha) {
    double po = p.o < 0 ? restAlpha : p.o, qo = q.o < 0 ? restAlpha : q.o;
    return {p.a + (q.a - p.a) * u, p.x + (q.x - p.x) * u, p.y + (q.y - p.y) * u, p.s + (q.s - p.s) * u,
            po + (qo - po) * u, p.sx + (q.sx - p.sx) * u};
}

// bones runs parallel to Rig::bones, and its opacities are already resolved, so none is the
// negative marker unless a rig says so. alpha multiplies the opacity of every part.
struct Pose {
    std::vector<BoneValue> bones;
    double alpha = 1;
};

// Finds the two keys around t, eases the fraction between them and blends every bone of the rig
// with it. An animation without keys gives the rest pose.
Pose poseAt(const Rig& rig, const PoseAnim& anim, double t) {
    Pose pose;
    pose.bones.resize(rig.bones.size());
    // A fresh BoneValue has opacity -1, which must not reach the drawing code, and the early
    // return below skips the blending that would resolve it.
    for (std::size_t i = 0; i < rig.bones.size(); ++i) pose.bones[i].o = rig.bones[i].alpha;
    const auto& keys = anim.keys;
    if (keys.empty()) return pose;
    // The key at or before t, and the one after it (wrapping for loops).
    std::size_t k = 0;
    while (k + 1 < keys.size() && keys[k + 1].t <= t) ++k;
    const Key* from = &keys[k];
    const Key* to = from;
    double span = 0, into = 0;
    // Before the first key that key is held, even in a loop.
    if (t < keys.front().t) {
        from = to = &keys.front();
    } else if (k + 1 < keys.size()) {
        to = &keys[k + 1];
        span = to->t - from->t;
        into = t - from->t;
    } else if (anim.loop && keys.size() > 1) {
        // The stretch across the seam runs from the last key to the end and on to the first key.
        // With length 1 and keys at 0 and 0.75 the span is 0.25, so t = 0.875 is halfway.
        to = &keys.front();
        span = anim.length - from->t + to->t;
        into = t - from->t;
    }
    // The span stays 0 for a single key and after the last key of a one-shot; u = 0 then holds
    // that key and avoids a division by zero.
    double u = span > 0 ? Ease(from->ease, std::clamp(into / span, 0.0, 1.0)) : 0;
    for (std::size_t i = 0; i < rig.bones.size(); ++i) {
        const Bone& b = rig.bones[i];
        // A bone that a key leaves out is at rest in that key; it does not keep its value from the
        // key before. To hold a bent arm, each key has to name it.
        auto pf = from->bones.find(b.name), pt = to->bones.find(b.name);
        BoneValue p = pf == from->bones.end() ? BoneValue{} : pf->second;
        BoneValue q = pt == to->bones.end() ? BoneValue{} : pt->second;
        BoneValue v = lerp(p, q, u, b.alpha);
        // The limits apply to the offset from rest after blending. Spring swing is added later, in
        // worldOf, and is not held by them.
        v.a = std::clamp(v.a, b.lo, b.hi);
        pose.bones[i] = v;
    }
    pose.alpha = from->alpha + (to->alpha - from->alpha) * u;
    return pose;
}

// Gives each bone's map from its own frame to the canvas. One pass is enough because parents stand
// before their children in the rig. base places the bones without a parent, and extra holds one
// added angle in degrees per bone.
std::vector<Affine> worldOf(const Rig& rig, const Pose& pose, const Affine& base, const std::vector<double>& extra) {
    std::vector<Affine> world(rig.bones.size());
    for (std::size_t i = 0; i < rig.bones.size(); ++i) {
        const Bone& b = rig.bones[i];
        const BoneValue& v = pose.bones[i];
        Affine parent = base;
        double jx = b.ax, jy = b.ay;
        if (b.parent >= 0) {
            parent = world[static_cast<std::size_t>(b.parent)];
            // A bone at its parent's end starts at (0, length), since bones hang along +y. The
            // parent's scale is already in its map, so the joint moves out with a larger parent.
            if (b.atEnd) jx = 0, jy = rig.bones[static_cast<std::size_t>(b.parent)].length;
        }
        // Read from the right: scale, turn about the joint, then move the joint into the parent's
        // frame. Turning after the move would swing the joint itself around the parent. The
        // children inherit all three.
        world[i] = parent * Affine::Translate(jx + v.x, jy + v.y) * Affine::Rotate(b.angle + v.a + extra[i]) *
                   Affine::Scale(v.s * b.scale, v.sx);
    }
    return world;
}

/// Spring bones: each lags behind its joint's motion, swinging against the travel. Simulated
/// from the start (two laps for loops, so a loop's frames join up).
std::vector<double> springsAt(const Rig& rig, const PoseAnim& anim, double t) {
    std::vector<double> angle(rig.bones.size(), 0.0), speed(rig.bones.size(), 0.0);
    bool any = false;
    for (const Bone& b : rig.bones) any |= b.spring > 0;
    if (!any) return angle;
    // Damping of 9 is below the critical value for this stiffness, 2 * sqrt(90) or about 19, so a
    // spring overshoots and sways before it settles.
    constexpr double kStep = 1.0 / 120, kStiff = 90, kDamp = 9;
    // A loop first runs one whole lap to lose the standstill it starts from, then goes on to t.
    const double end = (anim.loop ? anim.length : 0) + t;
    std::vector<double> lastX(rig.bones.size(), 0.0);
    bool first = true;
    // The small margin keeps the last step from being lost to rounding in the summed time.
    for (double now = 0; now <= end + 1e-9; now += kStep) {
        double local = anim.loop ? std::fmod(now, anim.length) : std::min(now, anim.length);
        // The angles of the previous step go in, so a swinging bone carries the joints of the
        // bones below it and a chain of springs ripples. The identity base leaves the character's
        // own scale and root out of the motion.
        std::vector<Affine> w = worldOf(rig, poseAt(rig, anim, local), Affine{}, angle);
        for (std::size_t i = 0; i < rig.bones.size(); ++i) {
            const Bone& b = rig.bones[i];
            if (b.spring <= 0) continue;
            double x = w[i].e;
            // The first step has no earlier position; without this case the joint's distance from
            // zero would count as a huge speed.
            double vx = first ? 0 : (x - lastX[i]) / kStep;
            lastX[i] = x;
            // The faster the joint moves right, the further the bone aims left. With spring 20,
            // travel 150 and a still joint the target is -30 degrees. The clamp keeps fast moves
            // from flipping the bone over.
            double target = std::clamp(-b.spring * (vx + anim.travelX) / 100.0, -80.0, 80.0);
            // Speed is updated before the angle that uses it, which keeps this simple integration
            // steady at the step size used.
            speed[i] += (kStiff * (target - angle[i]) - kDamp * speed[i]) * kStep;
            angle[i] += speed[i] * kStep;
        }
        first = false;
    }
    return angle;
}

Rig readRig(const std::string& name, const fs::path& file) {
    Json j = readJson(file);
    Rig rig;
    rig.name = name;
    auto bones = j.find("bones");
    if (bones == j.end() || !bones->is_array() || bones->empty()) fail(file.string(), "needs a list of \"bones\"");
    for (const Json& bj : *bones) {
        Bone b;
        b.name = bj.value("name", "");
        if (b.name.empty()) fail(file.string(), "a bone without a name");
        // Poses and parts refer to bones by name and Find returns the first match, so a second
        // bone of that name could never be reached.
        if (rig.Find(b.name) >= 0) fail(file.string(), "bone \"" + b.name + "\" twice");
        std::string parent = bj.value("parent", "");
        if (!parent.empty()) {
            // The bone itself is not in the list yet, so only earlier bones can be found. This
            // enforces the parents-first order that worldOf depends on and rules out cycles.
            b.parent = rig.Find(parent);
            if (b.parent < 0) fail(file.string(), "bone \"" + b.name + "\": parent \"" + parent + "\" not above it");
        }
        if (auto at = bj.find("at"); at != bj.end()) {
            if (!at->is_array() || at->size() != 2) fail(file.string(), "bone \"" + b.name + "\": \"at\" is [x, y]");
            b.atEnd = false;
            b.ax = (*at)[0].get<double>();
            b.ay = (*at)[1].get<double>();
        } else if (b.parent < 0) {
            b.atEnd = false;
        }
        b.angle = num(bj, "angle", 0);
        b.length = num(bj, "length", 0);
        if (auto lim = bj.find("limits"); lim != bj.end()) {
            // std::clamp in poseAt requires low not to be above high.
            if (!lim->is_array() || lim->size() != 2 || (*lim)[0].get<double>() > (*lim)[1].get<double>())
                fail(file.string(), "bone \"" + b.name + "\": \"limits\" is [low, high]");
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

// A bare number is short for an angle alone. Fields left out keep the neutral values: no shift,
// scale 1 and -1 for the rest opacity.
BoneValue readBoneValue(const Json& j, const std::string& where) {
    BoneValue v;
    if (j.is_number()) {
        v.a = j.get<double>();
        return v;
    }
    if (!j.is_object()) fail(where, "a bone's value is an angle or {a, x, y, s, o}");
    v.a = num(j, "a", 0);
    v.x = num(j, "x", 0);
    v.y = num(j, "y", 0);
    v.s = num(j, "s", 1);
    v.o = num(j, "o", -1);
    v.sx = num(j, "sx", 1);
    return v;
}

std::map<std::string, PoseAnim> readPoses(const fs::path& file, const Rig* rig) {
    Json j = readJson(file);
    std::map<std::string, PoseAnim> out;
    auto anims = j.find("animations");
    if (anims == j.end() || !anims->is_object()) fail(file.string(), "needs an object \"animations\"");
    for (auto& [name, aj] : anims->items()) {
        const std::string where = file.string() + ": " + name;
        PoseAnim a;
        a.length = num(aj, "length", 1);
        a.loop = aj.value("loop", false);
        a.fps = num(aj, "fps", 12);
        a.travelX = num(aj, "travel", 0);
        // Both are divided by later: fps in FrameTime, length in the loop time of springsAt and
        // when an animation is stretched.
        if (!(a.length > 0) || !(a.fps > 0)) fail(where, "length and fps must be above 0");
        // A pose set may start from another animation's keys ("from") and change some bones.
        const Json* keys = &aj["keys"];
        if (!keys->is_array() || keys->empty()) fail(where, "needs a list of \"keys\"");
        for (const Json& kj : *keys) {
            Key k;
            k.t = num(kj, "t", 0);
            k.ease = kj.value("ease", "inout");
            k.alpha = num(kj, "alpha", 1);
            if (k.t < 0 || k.t > a.length + 1e-9) fail(where, "key time outside the length");
            // Strictly rising times let poseAt scan forward and give a span above 0 between
            // neighbouring keys.
            if (!a.keys.empty() && k.t <= a.keys.back().t) fail(where, "keys must go forward in time");
            try {
                // A trial call, its result unused, so that a misspelt easing fails at load with
                // its file and animation named and not while drawing.
                Ease(k.ease, 0.5);
            } catch (const std::exception& e) {
                fail(where, e.what());
            }
            if (auto b = kj.find("bones"); b != kj.end()) {
                for (auto& [bone, vj] : b->items()) {
                    // Without a rig the bone names go unchecked.
                    if (rig && rig->Find(bone) < 0) fail(where, "unknown bone \"" + bone + "\"");
                    k.bones[bone] = readBoneValue(vj, where + "." + bone);
                }
            }
            a.keys.push_back(std::move(k));
        }
        out[name] = std::move(a);
    }
    return out;
}

}  // namespace

int Rig::Find(const std::string& bone) const {
    for (std::size_t i = 0; i < bones.size(); ++i)
        if (bones[i].name == bone) return static_cast<int>(i);
    return -1;
}

int PoseAnim::FrameCount() const {
    // A loop of 0.6 s at 12 fps asks for 7.2 frames and gets 7.
    if (loop) return std::max(1, static_cast<int>(std::lround(length * fps)));
    // As the engine shows a one-shot state: frame i from i / fps, the last one held at the end.
    return std::max(1, static_cast<int>(std::ceil(length * fps - 1e-6)));
}

double PoseAnim::FrameTime(int frame) const {
    // Frames are spread evenly over the loop and stop short of its end, which would repeat frame
    // 0. Seven frames over 0.6 s lie about 0.086 s apart, not 1/12 s.
    if (loop) return length * frame / FrameCount();
    // The last frame jumps to the very end so the final pose is seen: 0.5 s at 12 fps gives six
    // frames, the fifth at 0.333 s and the sixth at 0.5 s, not 0.417 s.
    return frame + 1 >= FrameCount() ? length : frame / fps;
}

int Character::PixelW() const { return static_cast<int>(std::lround(canvasW * ppm)); }
int Character::PixelH() const { return static_cast<int>(std::lround(canvasH * ppm)); }

// Expects u from 0 to 1. "step" stays at 0, so the pose holds until the next key takes over as the
// starting one.
double Ease(const std::string& kind, double u) {
    if (kind == "linear") return u;
    if (kind == "in") return u * u;
    if (kind == "out") return 1 - (1 - u) * (1 - u);
    if (kind == "inout") return u * u * (3 - 2 * u);
    if (kind == "step") return 0;
    throw std::runtime_error("unknown easing \"" + kind + "\"");
}

// With "#808080", 0.6 gives "#4a4d51" and 1.4 gives "#b3b3b3". A factor of 1 changes nothing,
// which lets callers use it just to check a colour.
std::string Shade(const std::string& hex, double f) {
    unsigned r, g, b;
    if (hex.size() != 7 || hex[0] != '#' || std::sscanf(hex.c_str() + 1, "%02x%02x%02x", &r, &g, &b) != 3)
        throw std::runtime_error("bad colour \"" + hex + "\"");
    auto ch = [f](unsigned v, double cool) {
        double x = f <= 1 ? v * f * cool : v + (255 - v) * (f - 1);
        return static_cast<unsigned>(std::clamp(std::lround(x), 0L, 255L));
    };
    // Shadows lean cool, so two tones read as light and shade rather than as two paints.
    double coolR = f < 1 ? 0.96 : 1, coolB = f < 1 ? 1.06 : 1;
    // Room for exactly "#rrggbb" and the terminator; the clamp to 0..255 keeps each channel at two
    // digits.
    char out[8];
    std::snprintf(out, sizeof out, "#%02x%02x%02x", ch(r, coolR), ch(g, 1), ch(b, coolB));
    return out;
}

// Copies the text between tokens unchanged and swaps each token for a paint. A plain @name becomes
// a reference that resolves only in a document that also holds ToneDefs of the same palette; the
// three suffixes write a colour directly.
std::string Paint(const std::string& snippet, const std::map<std::string, std::string>& palette,
                  const std::string& where) {
    static const std::regex token("@([a-z0-9_]+)(\\.(flat|dark|light))?");
    std::string out;
    auto last = snippet.cbegin();
    for (std::sregex_iterator it(snippet.begin(), snippet.end(), token), end; it != end; ++it) {
        const std::smatch& m = *it;
        out.append(last, m[0].first);
        last = m[0].second;
        auto colour = palette.find(m[1].str());
        if (colour == palette.end()) fail(where, "palette has no colour \"" + m[1].str() + "\"");
        const std::string mod = m[3].str();
        if (mod.empty()) out += "url(#tone_" + m[1].str() + ")";
        else if (mod == "flat") out += colour->second;
        else if (mod == "dark") out += Shade(colour->second, 0.6);
        else out += Shade(colour->second, 1.4);
    }
    out.append(last, snippet.cend());
    return out;
}

// Two stops share the offset 0.56, so the colour switches there with no blend. The ids must match
// those that Paint writes.
std::string ToneDefs(const std::map<std::string, std::string>& palette) {
    std::ostringstream s;
    s << "<defs>\n";
    for (auto& [name, hex] : palette)
        s << "<linearGradient id=\"tone_" << name << "\" x1=\"0.2\" y1=\"0\" x2=\"0.8\" y2=\"1\"><stop offset=\"0.56\" stop-color=\""
          << hex << "\"/><stop offset=\"0.56\" stop-color=\"" << Shade(hex, 0.74) << "\"/></linearGradient>\n";
    s << "</defs>\n";
    return s.str();
}

Library::Library(const fs::path& dir) : dir_(dir) {
    for (auto& [name, file] : filesIn(dir / "rigs", ".json")) rigs_[name] = readRig(name, file);
    for (auto& [name, file] : filesIn(dir / "parts", ".svg")) shapes_[name] = readFile(file);
    for (auto& [name, file] : filesIn(dir / "characters", ".json")) {
        Json j = readJson(file);
        const std::string where = file.string();
        Character c;
        c.name = name;
        c.rig = j.value("rig", "");
        c.poses = j.value("poses", c.rig);
        if (!rigs_.count(c.rig)) fail(where, "unknown rig \"" + c.rig + "\"");
        c.scale = num(j, "scale", 1);
        if (auto cv = j.find("canvas"); cv != j.end() && cv->is_array() && cv->size() == 2)
            c.canvasW = (*cv)[0].get<double>(), c.canvasH = (*cv)[1].get<double>();
        if (auto r = j.find("root"); r != j.end() && r->is_array() && r->size() == 2)
            c.rootX = (*r)[0].get<double>(), c.rootY = (*r)[1].get<double>();
        c.ppm = num(j, "ppm", 96);
        c.line = num(j, "line", 2.4);
        if (!(c.canvasW > 0 && c.canvasH > 0 && c.ppm > 0 && c.scale > 0)) fail(where, "canvas, ppm and scale must be above 0");
        // Set before the palette is read, so a character can override it and FrameSvg can count on
        // finding it.
        c.palette["outline"] = "#1c1424";
        const Json palette = j.value("palette", Json::object()), parts = j.value("parts", Json::object());
        for (auto& [k, v] : palette.items()) {
            c.palette[k] = v.is_string() ? v.get<std::string>() : std::string();
            try {
                Shade(c.palette[k], 1);
            } catch (const std::exception& e) {
                fail(where, "palette." + k + ": " + e.what());
            }
        }
        if (auto e = j.find("effect"); e != j.end()) c.palette["effect"] = e->get<std::string>();
        const Rig& rig = rigs_.at(c.rig);
        for (auto& [bone, list] : parts.items()) {
            int bi = rig.Find(bone);
            if (bi < 0) fail(where, "parts on unknown bone \"" + bone + "\"");
            const Json items = list.is_array() ? list : Json::array({list});
            for (std::size_t i = 0; i < items.size(); ++i) {
                const Json& pj = items[i];
                PartUse p;
                p.bone = bone;
                // Parts on one bone stack in list order: the third on a bone with z 2 gets 2.02. A
                // part's own "z" replaces this value and is not added to it.
                p.z = rig.bones[static_cast<std::size_t>(bi)].z + 0.01 * static_cast<double>(i);
                if (pj.is_string()) {
                    p.shape = pj.get<std::string>();
                } else {
                    p.shape = pj.value("shape", "");
                    p.z = num(pj, "z", p.z);
                    p.dx = num(pj, "dx", 0);
                    p.dy = num(pj, "dy", 0);
                    p.angle = num(pj, "angle", 0);
                    p.scale = num(pj, "scale", 1);
                    p.only = pj.value("only", "");
                }
                if (!shapes_.count(p.shape)) fail(where, "unknown part shape \"" + p.shape + "\"");
                Paint(shapes_.at(p.shape), c.palette, where + ": part " + p.shape);  // every colour it names is there
                c.parts.push_back(p);
            }
        }
        // FrameSvg draws in this order, so higher z covers lower. The stable sort keeps the
        // reading order for equal z, which is by bone name and then by place in the list.
        std::stable_sort(c.parts.begin(), c.parts.end(), [](const PartUse& a, const PartUse& b) { return a.z < b.z; });
        // A pose set is read once and shared; its bone names are checked against the rig of the
        // first character that uses it.
        if (!poses_.count(c.poses)) {
            fs::path pf = dir / "poses" / (c.poses + ".json");
            poses_[c.poses] = readPoses(pf, &rig);
        }
        // A copy, because the loop below adds stretched animations to the same set.
        const std::map<std::string, PoseAnim> set = poses_.at(c.poses);
        auto outs = j.find("animations");
        if (outs == j.end() || !outs->is_object() || outs->empty()) fail(where, "needs an object \"animations\"");
        for (auto& [out, anim] : outs->items()) {
            // "pose", or { "pose": "walk", "length": 0.6 }: the pose stretched to fit the
            // length of the state that shows it, so a loop joins up.
            const std::string a = anim.is_string() ? anim.get<std::string>() : anim.value("pose", "");
            if (!set.count(a)) fail(where, "animation \"" + out + "\": no pose animation \"" + a + "\" in " + c.poses);
            std::string use = a;
            if (anim.is_object() && anim.contains("length")) {
                const double length = num(anim, "length", 0);
                if (!(length > 0)) fail(where, "animation \"" + out + "\": length must be above 0");
                use = a + "@" + fmt(length);
                PoseAnim stretched = set.at(a);
                const double k = length / stretched.length;
                for (Key& key : stretched.keys) key.t *= k;
                stretched.length = length;
                stretched.travelX /= k;
                poses_[c.poses][use] = stretched;
            }
            c.outputs.emplace_back(out, use);
        }
        characters_[name] = std::move(c);
    }
}

// These lookups throw std::out_of_range for an unknown name, and the references last as long as
// the library.
const Rig& Library::rig(const std::string& name) const { return rigs_.at(name); }
const std::map<std::string, PoseAnim>& Library::poses(const std::string& set) const { return poses_.at(set); }
const std::string& Library::shape(const std::string& name) const { return shapes_.at(name); }

// output must be one of c.outputs, and frame runs from 0 to one below the animation's FrameCount.
std::string Library::FrameSvg(const Character& c, const std::string& output, int frame) const {
    std::string animName;
    for (auto& [o, a] : c.outputs)
        if (o == output) animName = a;
    const Rig& rig = rigs_.at(c.rig);
    const PoseAnim& anim = poses_.at(c.poses).at(animName);
    const double t = anim.FrameTime(frame);
    Pose pose = poseAt(rig, anim, t);
    std::vector<double> springs = springsAt(rig, anim, t);
    // The root is given in metres with y up, the drawing in centimetres with y down, so a rootY of
    // 0.5 becomes -50. The scale acts first and leaves the root's place alone.
    const Affine base = Affine::Translate(c.rootX * 100, -c.rootY * 100) * Affine::Scale(c.scale);
    std::vector<Affine> world = worldOf(rig, pose, base, springs);

    const double w = c.canvasW * 100, h = c.canvasH * 100;
    std::ostringstream s;
    // The view box is in centimetres with the origin in the middle: a 3 m canvas spans -150 to
    // 150, shown on 288 pixels at 96 per metre. Changing ppm alters only the pixel size.
    s << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << c.PixelW() << "\" height=\"" << c.PixelH()
      << "\" viewBox=\"" << fmt(-w / 2) << ' ' << fmt(-h / 2) << ' ' << fmt(w) << ' ' << fmt(h) << "\">\n" << ToneDefs(c.palette);
    const std::string where = c.name;
    for (const PartUse& p : c.parts) {
        // Commas around both sides make whole names match, so "run" does not match "run_fast". The
        // list has to be written without spaces.
        if (!p.only.empty() && ("," + p.only + ",").find("," + output + ",") == std::string::npos) continue;
        int bi = rig.Find(p.bone);
        // A bone's opacity is not passed down to its children; only the figure's own alpha reaches
        // all parts.
        double alpha = pose.bones[static_cast<std::size_t>(bi)].o * pose.alpha;
        if (alpha <= 0.003) continue;
        Affine m = world[static_cast<std::size_t>(bi)] * Affine::Translate(p.dx, p.dy) * Affine::Rotate(p.angle) *
                   Affine::Scale(p.scale);
        // The outline settings sit on the group and are inherited by shapes that set none. The
        // width is in the part's own units, so the matrix scales it: 2.4 at a scale of 2 draws 4.8
        // cm wide.
        s << "<g transform=\"matrix(" << fmt(m.a) << ' ' << fmt(m.b) << ' ' << fmt(m.c) << ' ' << fmt(m.d) << ' '
          << fmt(m.e) << ' ' << fmt(m.f) << ")\" stroke=\"" << c.palette.at("outline") << "\" stroke-width=\""
          << fmt(c.line) << "\" stroke-linejoin=\"round\" stroke-linecap=\"round\"";
        // Opacity on the group fades the part as one picture, so overlapping shapes inside it do
        // not show through each other.
        if (alpha < 0.999) s << " opacity=\"" << fmt(std::min(1.0, alpha)) << "\"";
        s << ">\n" << Paint(shapes_.at(p.shape), c.palette, where + " part " + p.shape) << "\n</g>\n";
    }
    s << "</svg>\n";
    return s.str();
}

}  // namespace art
