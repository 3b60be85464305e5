#pragma once
/// A figure's skeleton and its pose animations: bones, keys with easing, bone limits, the world
/// affine of every bone and the springs that lag behind the motion. The art tool bakes its
/// pictures from these and the engine poses the drawn figures with the same code.
///
/// Coordinates are SVG's: centimetres, x right, y down. A bone hangs along +y from its joint;
/// angles are degrees, positive turning counter-clockwise on screen (for a hanging limb of a
/// right-facing figure, forward). docs/art.md describes the files.
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

namespace ef {

/// A 2D affine map in SVG's convention: (x, y) -> (a x + c y + e, b x + d y + f).
struct Affine {
    double a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;
    Affine operator*(const Affine& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b,     a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.e + c * o.f + e, b * o.e + d * o.f + f};
    }
    static Affine Translate(double x, double y) { return {1, 0, 0, 1, x, y}; }
    /// Counter-clockwise on screen by deg degrees (y points down).
    static Affine Rotate(double deg);
    static Affine Scale(double s, double sx = 1) { return {s * sx, 0, 0, s, 0, 0}; }
};

struct RigBone {
    std::string name;
    int parent = -1;
    bool atEnd = true;  ///< sits at the parent's end; else at (ax, ay) in the parent's frame
    double ax = 0, ay = 0;
    double angle = 0;  ///< rest angle relative to the parent
    double length = 0;
    double lo = -360, hi = 360;  ///< limits of the posed offset from rest
    double z = 0;                ///< drawing order of the parts on this bone
    double alpha = 1;            ///< rest opacity (0 for effect bones shown only by some poses)
    double spring = 0;           ///< above 0: lags behind the motion (capes, hair)
    double scale = 1;            ///< rest size of the bone and all below it (a big head)
};

struct Rig {
    std::vector<RigBone> bones;  ///< parents before children
    /// The bone's index, -1 when there is none of that name.
    int indexOf(const std::string& bone) const;
    /// From a rig file's object; throws std::runtime_error starting with where on a fault.
    static Rig Read(const nlohmann::json& j, const std::string& where);
};

enum class Easing { Linear, In, Out, InOut, Step };
/// Throws std::runtime_error on an unknown name.
Easing easingNamed(const std::string& name);
double eased(Easing kind, double u);

/// One bone's value in a key: offsets from rest; a negative opacity means the bone's rest opacity.
struct BoneValue {
    double a = 0, x = 0, y = 0, s = 1, o = -1;
    double sx = 1;  ///< width only, after s (a coin turning edge-on)
};

struct PoseKey {
    double t = 0;
    Easing ease = Easing::InOut;   ///< towards the next key
    std::vector<BoneValue> bones;  ///< one per rig bone; rest where the key names none
    double alpha = 1;              ///< the whole figure
};

struct PoseAnim {
    double length = 1;
    bool loop = false;
    double fps = 12;     ///< frames a second the art tool bakes
    double travelX = 0;  ///< cm/s the figure moves over the ground (drives springs)
    std::vector<PoseKey> keys;

    /// From a pose file's animation object; throws std::runtime_error starting with where.
    static PoseAnim Read(const nlohmann::json& j, const Rig& rig, const std::string& where);
    /// The same motion over another length, so a loop fits the state that shows it.
    PoseAnim stretched(double newLength) const;
    /// The time inside the animation at t seconds of play: loops wrap, a one-shot holds its end.
    double localTime(double t) const;
};

struct Pose {
    std::vector<BoneValue> bones;
    double alpha = 1;
};

/// The keys' values at t seconds (inside the animation), eased and clamped to the bone limits.
Pose poseAt(const Rig& rig, const PoseAnim& anim, double t);
/// poseAt into out, reusing its room (a figure posed every frame).
void FillPose(const Rig& rig, const PoseAnim& anim, double t, Pose& out);
/// Every bone's map into base's frame; extra adds an angle per bone (the springs).
std::vector<Affine> worldOf(const Rig& rig, const Pose& pose, const Affine& base,
                            const std::vector<double>& extra);
/// worldOf into out, reusing its room.
void FillWorld(const Rig& rig, const Pose& pose, const Affine& base,
               const std::vector<double>& extra, std::vector<Affine>& out);

/// The spring bones' angles over an animation, simulated once from its start at 120 Hz (two
/// laps for a loop, so its frames join up): each spring lags behind its joint's motion and
/// swings against the travel.
class SpringTable {
  public:
    SpringTable() = default;
    SpringTable(const Rig& rig, const PoseAnim& anim);
    /// The angles (one per bone) as the simulation stood at its last step not after t (inside
    /// the animation), into out: what the art tool bakes.
    void SampleHeld(double t, std::vector<double>& out) const;
    /// The angles at t between the two steps around it, into out: smooth at any display rate.
    void Sample(double t, std::vector<double>& out) const;
    /// The least and greatest angle each bone takes in the table (0 and 0 for a bone without
    /// a spring): every sample lies between them.
    void Ranges(std::vector<double>& lo, std::vector<double>& hi) const;

  private:
    std::size_t bones_ = 0;
    double offset_ = 0;           ///< simulated time where the animation's t = 0 is shown
    std::vector<int> springs_;    ///< the spring bones
    std::vector<double> times_;   ///< the clock of each step
    std::vector<double> angles_;  ///< per step, one angle per spring bone
};

}  // namespace ef
