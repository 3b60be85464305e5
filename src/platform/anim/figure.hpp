#pragma once
/// A character drawn from its rig: the art tool's figure file (generated art/NAME/figure.json)
/// gives the rig, the pose animations by state name and where each part lies in the
/// character's atlas (art/NAME/parts.png). Posed at any time, a figure is one textured quad per
/// visible part, in drawing order. docs/art.md describes the file.
#include <array>
#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "platform/anim/rig.hpp"
#include "platform/math.hpp"
#include "platform/render/drawlist.hpp"

namespace ef {

class Figure {
  public:
    /// From a figure file's object; throws std::runtime_error starting with where on a fault.
    static std::shared_ptr<const Figure> Read(const nlohmann::json& j, const std::string& where);

    /// The atlas picture, a path under assets/.
    const std::string& atlas() const { return atlas_; }
    /// The picture's box in metres, centred on the object's origin.
    Vec2 size() const { return size_; }
    /// The animation of that name, -1 when there is none.
    int animationIndex(const std::string& name) const;
    /// The parts of an animation at seconds of play (a loop wraps, a one-shot holds its end)
    /// into out, replacing what it held: corners in the figure's box, facing right.
    void BuildMesh(int animation, double seconds, std::vector<MeshQuad>& out) const;
    /// One quad, in the same box, that holds every part BuildMesh could give for the animation
    /// at any time, or no quad when no part shows at seconds (as BuildMesh would give none):
    /// whether the figure could be near something, for a fraction of the cost of posing it.
    void BuildOutline(int animation, double seconds, std::vector<MeshQuad>& out) const;

  private:
    struct Part {
        int bone = 0;
        Affine at;                              ///< from the part's picture into its bone's frame
        double x0 = 0, y0 = 0, x1 = 0, y1 = 0;  ///< the picture's box in the part's frame, cm
        std::array<Vec2, 4> uv;
    };
    struct Animation {
        PoseAnim anim;
        SpringTable springs;
        std::vector<bool> shows;  ///< per part
        /// The box in the item's box (as BuildMesh's corners) that every shown part keeps
        /// within at any time; false where it could not be told (then the outline is the
        /// posed figure's own box).
        bool bounded = false;
        /// A shown part shows at every time (its opacity never falls to hiding it).
        bool alwaysShows = false;
        float left = 0, bottom = 0, right = 0, top = 0;
    };
    void bound(Animation& a) const;
    /// Whether a part shows in the pose, as BuildMesh decides it.
    bool shows(const Animation& a, std::size_t part, const Pose& pose) const;
    Rig rig_;
    Affine base_;  ///< the root joint's place and the body scale, cm
    Vec2 size_;
    std::string atlas_;
    std::vector<Part> parts_;
    std::vector<Animation> animations_;
    std::map<std::string, int, std::less<>> names_;
};

/// A figure's animation found by name for a drawing component, found again only when a name
/// changes.
class FigurePose {
  public:
    /// False when the figure or its animation cannot be found (a warning when the names change).
    bool Find(const std::string& character, const std::string& animation);
    /// Makes item the figure at seconds of its animation (after a Find that held): a mesh of
    /// its atlas's parts, in the item's box.
    void Place(double seconds, DrawItem& item) const;
    /// As Place, with the figure's outline (Figure::BuildOutline) for its parts.
    void PlaceOutline(double seconds, DrawItem& item) const;

  private:
    std::string character_, animation_;
    std::shared_ptr<const Figure> figure_;
    int index_ = -1;
};

class Figures {
  public:
    /// The figure of a character, read once and shared; nullptr (and a warning the first time)
    /// when its file is missing or wrong.
    static std::shared_ptr<const Figure> Get(const std::string& character);
    /// Makes a figure from a definition in memory, as if read from its file (tests).
    static void Define(const std::string& character, const nlohmann::json& figure);
    /// Forgets every figure read so far.
    static void Clear();

  private:
    static inline std::map<std::string, std::shared_ptr<const Figure>, std::less<>> figures_;
};

}  // namespace ef
