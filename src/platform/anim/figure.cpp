/*
 * Turns figure files into textured quads. Figure::Read does the heavy work once: it checks the
 * file, then stores the rig, the parts and, for each animation, a spring table, a per-part filter
 * and, where one can be worked out, a box around the whole motion. BuildMesh then needs a time
 * only: it fills a pose, samples the springs, chains the bones into canvas places and puts the
 * corners of each visible part through them. BuildOutline answers from the stored box where it can
 * and falls back to BuildMesh otherwise. Figures keeps one shared result per character, and
 * FigurePose remembers the last lookup for a drawing component.
 */
#include "platform/anim/figure.hpp"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "platform/assets.hpp"
#include "platform/log.hpp"
#include "platform/storage/atomicfile.hpp"

namespace ef {
namespace {

using Json = nlohmann::json;

// A missing key or an entry that is not a number throws the JSON library's exception, a wrong
// count a runtime_error; Figure::Read catches both kinds and puts the file's name in front.
std::vector<double> numbers(const Json& j, const char* key, std::size_t n) {
    const Json& v = j.at(key);
    if (!v.is_array() || v.size() != n)
        throw std::runtime_error(std::string(key) + ": expected " + std::to_string(n) + " numbers");
    std::vector<double> out;
    for (const Json& x : v) out.push_back(x.get<double>());
    return out;
}

}  // namespace

// The order matters: parts and poses look up bones in the rig, and bound() needs the parts, the
// base and the size, so the animations come last.
std::shared_ptr<const Figure> Figure::Read(const Json& j, const std::string& where) {
    auto f = std::make_shared<Figure>();
    try {
        f->rig_ = Rig::Read(j.at("rig"), where + ": rig");
        const std::vector<double> canvas = numbers(j, "canvas", 2), root = numbers(j, "root", 2),
                                  atlasSize = numbers(j, "atlasSize", 2);
        // All four are divisors later: the atlas size for the texture corners below, the canvas
        // for the item's box in BuildMesh and bound().
        if (!(canvas[0] > 0 && canvas[1] > 0 && atlasSize[0] > 0 && atlasSize[1] > 0))
            throw std::runtime_error("canvas and atlasSize must be above 0");
        f->size_ = {static_cast<float>(canvas[0]), static_cast<float>(canvas[1])};
        // The root is given in metres with y up, while the bones work in centimetres with y down.
        // A root of [0, -0.5] becomes a move of (0, 50). The scale stands on the right, so it
        // sizes the body about the root joint and leaves the joint's place alone.
        f->base_ = Affine::Translate(root[0] * 100, -root[1] * 100) *
                   Affine::Scale(j.at("scale").get<double>());
        f->atlas_ = j.at("atlas").get<std::string>();
        // Runs in step with parts_: entry i lists the animations that part i is limited to, and an
        // empty list means the part belongs to every one.
        std::vector<std::vector<std::string>> only;
        for (const Json& pj : j.at("parts")) {
            Part p;
            p.bone = f->rig_.indexOf(pj.at("bone").get<std::string>());
            if (p.bone < 0) throw std::runtime_error("a part on an unknown bone");
            const std::vector<double> at = numbers(pj, "at", 6), box = numbers(pj, "box", 4),
                                      uv = numbers(pj, "uv", 4);
            p.at = {at[0], at[1], at[2], at[3], at[4], at[5]};
            p.x0 = box[0], p.y0 = box[1], p.x1 = box[2], p.y1 = box[3];
            // The file's uv is x, y, width and height in the atlas. With an atlas 200 wide, x 50
            // and width 100 give u0 = 0.25 and u1 = 0.75.
            const float u0 = static_cast<float>(uv[0] / atlasSize[0]),
                        v0 = static_cast<float>(uv[1] / atlasSize[1]);
            const float u1 = static_cast<float>((uv[0] + uv[2]) / atlasSize[0]),
                        v1 = static_cast<float>((uv[1] + uv[3]) / atlasSize[1]);
            // The same order as the corners BuildMesh emits: (x0, y0), (x1, y0), (x1, y1), (x0,
            // y1). Changing one without the other turns or mirrors the picture.
            p.uv = {Vec2{u0, v0}, Vec2{u1, v0}, Vec2{u1, v1}, Vec2{u0, v1}};
            f->parts_.push_back(p);
            only.push_back(pj.value("only", std::vector<std::string>{}));
        }
        for (auto& [name, aj] : j.at("animations").items()) {
            Animation a;
            a.anim = PoseAnim::Read(aj.at("pose"), f->rig_, where + ": " + name);
            if (auto length = aj.find("length"); length != aj.end()) {
                if (!(length->get<double>() > 0))
                    throw std::runtime_error(name + ": length must be above 0");
                // Must come before the spring table is made, because the springs are simulated in
                // real seconds and swing differently when the same poses pass slower or faster.
                a.anim = a.anim.stretched(length->get<double>());
            }
            a.springs = SpringTable(f->rig_, a.anim);
            for (const auto& list : only)
                a.shows.push_back(list.empty() ||
                                  std::find(list.begin(), list.end(), name) != list.end());
            // Reads a.anim, a.springs and a.shows, so all three must be filled by now.
            f->bound(a);
            // The size before the push is the index the animation is about to get.
            f->names_[name] = static_cast<int>(f->animations_.size());
            f->animations_.push_back(std::move(a));
        }
    } catch (const nlohmann::json::exception& e) {
        throw std::runtime_error(where + ": " + e.what());
    } catch (const std::runtime_error& e) {
        const std::string what = e.what();
        // Errors from the rig and pose readers already start with where, those thrown in this
        // function do not; the test keeps the file's name from standing there twice.
        throw std::runtime_error(what.rfind(where, 0) == 0 ? what : where + ": " + what);
    }
    return f;
}

int Figure::animationIndex(const std::string& name) const {
    auto it = names_.find(name);
    return it == names_.end() ? -1 : it->second;
}

void Figure::BuildMesh(int animation, double seconds, std::vector<MeshQuad>& out) const {
    out.clear();
    // Takes in the -1 of animationIndex too: an unknown animation leaves out empty.
    if (animation < 0 || animation >= static_cast<int>(animations_.size())) return;
    const Animation& a = animations_[static_cast<std::size_t>(animation)];
    const double t = a.anim.localTime(seconds);
    // Kept from figure to figure: every drawn character is posed every frame.
    thread_local Pose pose;
    thread_local std::vector<double> springs;
    thread_local std::vector<Affine> world;
    FillPose(rig_, a.anim, t, pose);
    // The table takes the same local time as the pose and gives one angle per bone, zero for bones
    // without a spring, which is the list FillWorld indexes by bone.
    a.springs.Sample(t, springs);
    FillWorld(rig_, pose, base_, springs, world);
    // Canvas centimetres (y down) into the item's box (y up).
    const double kx = 1.0 / (size_.x * 100), ky = -1.0 / (size_.y * 100);
    for (std::size_t i = 0; i < parts_.size(); ++i) {
        const Part& p = parts_[i];
        const std::size_t bone = static_cast<std::size_t>(p.bone);
        // Hidden parts give no quad, so a quad's index in out is not the part's index in parts_.
        if (!shows(a, i, pose)) continue;
        const double alpha = pose.bones[bone].o * pose.alpha;
        // Read from right to left: the part's picture goes into its bone's frame, then with the
        // bone onto the canvas.
        const Affine m = world[bone] * p.at;
        auto corner = [&](double x, double y) {
            return Vec2{static_cast<float>((m.a * x + m.c * y + m.e) * kx),
                        static_cast<float>((m.b * x + m.d * y + m.f) * ky)};
        };
        out.push_back(
            {{corner(p.x0, p.y0), corner(p.x1, p.y0), corner(p.x1, p.y1), corner(p.x0, p.y1)},
             p.uv,
             static_cast<float>(std::min(1.0, alpha))});
    }
}

// BuildMesh and BuildOutline both decide through this one test, so an outline is left out exactly
// when the mesh would be empty.
bool Figure::shows(const Animation& a, std::size_t part, const Pose& pose) const {
    const double alpha = pose.bones[static_cast<std::size_t>(parts_[part].bone)].o * pose.alpha;
    return a.shows[part] && !(alpha <= 0.003);
}

namespace {

/// A range of numbers, for bounds that hold over every time of an animation.
struct BoundSpan {
    // Spans are treated as independent of each other, so a result may be wider than the values
    // really reach. That is fine for a bound, which must only never be too narrow.
    double lo = 0, hi = 0;
    BoundSpan operator+(BoundSpan o) const { return {lo + o.lo, hi + o.hi}; }
    BoundSpan operator*(BoundSpan o) const {
        // Signs can swap which ends give the extremes, so all four products are tried: [-1, 2]
        // times [3, 4] gives -3, -4, 6 and 8, hence [-4, 8].
        const double p[] = {lo * o.lo, lo * o.hi, hi * o.lo, hi * o.hi};
        return {*std::min_element(p, p + 4), *std::max_element(p, p + 4)};
    }
    // Goes through the span product so that a negative k swaps the ends: [1, 2] times -1 is [-2,
    // -1].
    BoundSpan operator*(double k) const { return *this * BoundSpan{k, k}; }
    // Only widens, so a span must first be set to a real value; the default 0..0 would pull zero
    // into the range.
    void Take(double v) { lo = std::min(lo, v), hi = std::max(hi, v); }
};

/// Whether a turn of some whole number of turns plus at lies in [lo, hi] (degrees).
bool turnsReach(double lo, double hi, double at) {
    // Compares the last whole turn that fits below hi with the first that fits above lo. For
    // 350..370 and at 0 both are 1, so it is reached; for 10..350 they are 0 and 1, so it is not.
    return std::floor((hi - at) / 360) >= std::ceil((lo - at) / 360);
}

/// The cosine and sine over [lo, hi] degrees.
void cosSinOver(BoundSpan deg, BoundSpan& cs, BoundSpan& sn) {
    constexpr double k = 3.14159265358979323846 / 180;
    // The ends give the range unless a peak lies between them. Over 80..100 degrees both sines are
    // about 0.985, but 90 lies inside, so the turnsReach test lifts the top to 1.
    const double c0 = std::cos(deg.lo * k), c1 = std::cos(deg.hi * k);
    const double s0 = std::sin(deg.lo * k), s1 = std::sin(deg.hi * k);
    cs = {std::min(c0, c1), std::max(c0, c1)};
    sn = {std::min(s0, s1), std::max(s0, s1)};
    if (turnsReach(deg.lo, deg.hi, 0)) cs.hi = 1;
    if (turnsReach(deg.lo, deg.hi, 180)) cs.lo = -1;
    if (turnsReach(deg.lo, deg.hi, 90)) sn.hi = 1;
    if (turnsReach(deg.lo, deg.hi, 270)) sn.lo = -1;
}

}  // namespace

// Called once per animation while the figure is read. An early return leaves bounded false, which
// sends BuildOutline to the posed mesh, so giving up here costs time and not correctness.
void Figure::bound(Animation& a) const {
    // Between two keys each value lies between the keys' values (every easing stays within
    // 0..1), and the springs' angles between their table's: so each bone's angle, offsets and
    // size keep within their keys' ranges, and its joint and its parts within boxes found down
    // the bones. A bone stretched one way only (sx) or turned inside out is not followed.
    a.bounded = a.alwaysShows = false;
    if (a.anim.keys.empty()) return;  // posed from whatever the last figure left
    const std::size_t n = rig_.bones.size();
    // A part's opacity is its bone's times the whole figure's, each between its keys' values.
    double least = 1;
    for (const PoseKey& k : a.anim.keys) least = std::min(least, k.alpha);
    // One part that shows at every time is enough to settle that the mesh is never empty, so the
    // search stops at the first.
    for (std::size_t i = 0; i < parts_.size() && !a.alwaysShows; ++i) {
        if (!a.shows[i]) continue;
        const std::size_t bone = static_cast<std::size_t>(parts_[i].bone);
        double bones = 1;
        for (const PoseKey& k : a.anim.keys) {
            const double o = k.bones[bone].o;
            // A negative opacity marks a key that gave none; the blend puts the bone's rest
            // opacity there, and so must this.
            bones = std::min(bones, o < 0 ? rig_.bones[bone].alpha : o);
        }
        // Well above the 0.003 that hides a part, for the rounding of the blend.
        a.alwaysShows = least > 0 && bones > 0 && least * bones > 0.01;
    }
    std::vector<BoundSpan> turn(n), size(n), jointX(n), jointY(n);
    std::vector<double> springLo, springHi;
    a.springs.Ranges(springLo, springHi);
    springLo.resize(n, 0.0), springHi.resize(n, 0.0);
    // Works only because a parent stands before its children in the rig: turn, size and joint of
    // the parent are final when a child reads them.
    for (std::size_t i = 0; i < n; ++i) {
        const RigBone& b = rig_.bones[i];
        const BoneValue& first = a.anim.keys.front().bones[i];
        BoundSpan angle{first.a, first.a}, x{first.x, first.x}, y{first.y, first.y},
            s{first.s * b.scale, first.s * b.scale};
        for (const PoseKey& k : a.anim.keys) {
            const BoneValue& v = k.bones[i];
            // Size is tracked as one number for both axes, and turns are simply added down the
            // chain; neither holds once a bone is stretched along one axis.
            if (v.sx != 1) return;
            angle.Take(v.a), x.Take(v.x), y.Take(v.y), s.Take(v.s * b.scale);
        }
        if (!(s.lo > 0)) return;
        // FillPose limits the angle after blending. Limiting the two ends gives the same range:
        // keys from -30 to 120 with limits 0..90 end as 0..90.
        angle = {std::clamp(angle.lo, b.lo, b.hi), std::clamp(angle.hi, b.lo, b.hi)};
        BoundSpan parentTurn{0, 0}, parentSize{1, 1}, fromX{0, 0}, fromY{0, 0};
        double jx = b.ax, jy = b.ay;
        if (b.parent >= 0) {
            const std::size_t up = static_cast<std::size_t>(b.parent);
            parentTurn = turn[up], parentSize = size[up], fromX = jointX[up], fromY = jointY[up];
            // The same choice of joint as in FillWorld; the two must stay alike or the box no
            // longer fits the drawn figure.
            if (b.atEnd) jx = 0, jy = rig_.bones[up].length;
        }
        // The joint: the parent's joint and the offset, turned and sized as the parent.
        BoundSpan cs, sn;
        // Affine::Rotate turns by the negated angle, so the span is negated and its ends swapped:
        // 10..30 becomes -30..-10.
        cosSinOver({-parentTurn.hi, -parentTurn.lo}, cs, sn);
        const BoundSpan dx = x + BoundSpan{jx, jx}, dy = y + BoundSpan{jy, jy};
        jointX[i] = fromX + parentSize * (cs * dx + sn * dy * -1.0);
        jointY[i] = fromY + parentSize * (sn * dx + cs * dy);
        // The rest angle and the spring come on top of the limited angle, as in FillWorld, so a
        // spring may carry a bone past its limits.
        turn[i] = parentTurn + angle + BoundSpan{b.angle + springLo[i], b.angle + springHi[i]};
        size[i] = parentSize * s;
    }
    BoundSpan boxX{0, 0}, boxY{0, 0};
    bool any = false;
    for (std::size_t i = 0; i < parts_.size(); ++i) {
        // Only the animation's part list counts here. Parts that are faded out for a while still
        // widen the box, which has to hold at every time.
        if (!a.shows[i]) continue;
        const Part& p = parts_[i];
        const std::size_t bone = static_cast<std::size_t>(p.bone);
        BoundSpan cs, sn;
        cosSinOver({-turn[bone].hi, -turn[bone].lo}, cs, sn);
        for (double px : {p.x0, p.x1})
            for (double py : {p.y0, p.y1}) {
                const double qx = p.at.a * px + p.at.c * py + p.at.e, qy = p.at.b * px + p.at.d * py + p.at.f;
                const BoundSpan cx = jointX[bone] + size[bone] * (cs * qx + sn * -qy);
                const BoundSpan cy = jointY[bone] + size[bone] * (sn * qx + cs * qy);
                // An affine map takes a box's extremes to its corners, so the four corners are
                // enough. The base was left out of the joints above and comes in only here.
                for (double u : {cx.lo, cx.hi})
                    for (double v : {cy.lo, cy.hi}) {
                        // Into the canvas through the base, then into the item's box.
                        const double X = (base_.a * u + base_.c * v + base_.e) / (size_.x * 100);
                        const double Y = -(base_.b * u + base_.d * v + base_.f) / (size_.y * 100);
                        // The first point replaces the 0..0 start, which would otherwise stretch
                        // the box to the origin.
                        if (!any) boxX = {X, X}, boxY = {Y, Y};
                        boxX.Take(X), boxY.Take(Y);
                        any = true;
                    }
            }
    }
    // One infinite or undefined end makes the whole sum non-finite, so a single test covers all
    // four.
    if (!any || !std::isfinite(boxX.lo + boxX.hi + boxY.lo + boxY.hi)) return;
    a.bounded = true;
    a.left = static_cast<float>(boxX.lo), a.right = static_cast<float>(boxX.hi);
    a.bottom = static_cast<float>(boxY.lo), a.top = static_cast<float>(boxY.hi);
}

void Figure::BuildOutline(int animation, double seconds, std::vector<MeshQuad>& out) const {
    out.clear();
    if (animation < 0 || animation >= static_cast<int>(animations_.size())) return;
    const Animation& a = animations_[static_cast<std::size_t>(animation)];
    // Here out gets the posed parts themselves, so callers must accept more than one quad.
    if (!a.bounded) return BuildMesh(animation, seconds, out);
    // Opacity may hide the whole figure at this time. Only the pose is needed to tell; springs and
    // bone places do not affect it.
    if (!a.alwaysShows) {
        thread_local Pose pose;
        FillPose(rig_, a.anim, a.anim.localTime(seconds), pose);
        bool any = false;
        for (std::size_t i = 0; i < parts_.size() && !any; ++i) any = shows(a, i, pose);
        if (!any) return;
    }
    auto at = [](float x, float y) { return Vec2{x, y}; };
    out.push_back({{at(a.left, a.bottom), at(a.right, a.bottom), at(a.right, a.top), at(a.left, a.top)},
                   {},
                   1.0f});
}

bool FigurePose::Find(const std::string& character, const std::string& animation) {
    // A failed search is remembered as well: index_ stays -1 and neither the lookup nor the
    // warning is repeated until a name changes. A figure defined again under the same name is
    // likewise not picked up before that.
    if (character_ != character || animation_ != animation) {
        character_ = character;
        animation_ = animation;
        // Holding the pointer keeps the figure alive here even after Figures::Clear.
        figure_ = Figures::Get(character);
        index_ = figure_ ? figure_->animationIndex(animation) : -1;
        // Warns only when the figure exists, since Figures::Get reports a missing one itself.
        if (figure_ && index_ < 0)
            Log::Warning("the figure " + character + " has no animation \"" + animation + "\"");
    }
    return index_ >= 0;
}

void FigurePose::Place(double seconds, DrawItem& item) const {
    item.kind = DrawItem::Kind::Mesh;
    item.picture = figure_->atlas();
    // BuildMesh empties the item's list before filling it, so an item can be used again from frame
    // to frame.
    figure_->BuildMesh(index_, seconds, item.mesh);
}

void FigurePose::PlaceOutline(double seconds, DrawItem& item) const {
    item.kind = DrawItem::Kind::Mesh;
    item.picture = figure_->atlas();
    figure_->BuildOutline(index_, seconds, item.mesh);
}

std::shared_ptr<const Figure> Figures::Get(const std::string& character) {
    // A stored nullptr counts as found, so a missing or faulty file is neither read nor warned
    // about again until Clear or Define.
    if (auto it = figures_.find(character); it != figures_.end()) return it->second;
    std::shared_ptr<const Figure> figure;
    const std::string file = "art/" + character + "/figure.json";
    if (!Assets::ValidName(character)) {
        Log::Warning("bad figure name \"" + character + "\"");
    } else if (auto text = ReadFile(Assets::Find(file)); !text) {
        Log::Warning("no figure " + file + " (the build makes it)");
    } else {
        // Parsing without exceptions gives a discarded value on bad JSON; it is then thrown by
        // hand, so that syntax and content errors end in the same warning.
        Json j = Json::parse(*text, nullptr, false);
        try {
            if (j.is_discarded()) throw std::runtime_error(file + ": not valid JSON");
            figure = Figure::Read(j, file);
        } catch (const std::exception& e) {
            Log::Warning(e.what());
        }
    }
    figures_[character] = figure;
    return figure;
}

// Unlike Get, a faulty definition throws to the caller. The right side runs first, so the previous
// entry then stays as it was.
void Figures::Define(const std::string& character, const Json& figure) {
    figures_[character] = Figure::Read(figure, character);
}

void Figures::Clear() { figures_.clear(); }

}  // namespace ef
