#pragma once
/// The art generator's model: rigs, part shapes, characters and pose animations read from
/// assets/art/, posed at a moment (the engine's rig code, platform/anim/rig.hpp) and written
/// out as one SVG document per frame.
#include <cmath>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/anim/rig.hpp"

namespace art {

using ef::PoseAnim;
using ef::Rig;

/// Frames baked of an animation: a loop fills its length, a one-shot also shows its end.
int FrameCount(const PoseAnim& anim);
double FrameTime(const PoseAnim& anim, int frame);

struct PartUse {
    std::string bone;
    std::string shape;  ///< path under parts/ without ".svg"
    double z = 0;
    double dx = 0, dy = 0, angle = 0, scale = 1;
    std::string only;   ///< when set, the part shows only in these outputs (comma list)
    bool ShowsIn(const std::string& output) const;
    /// From the shape's frame into its bone's.
    ef::Affine map() const;
};

struct Character {
    std::string name;
    std::string rig, poses;
    double scale = 1;                 ///< body scale
    double canvasW = 3, canvasH = 3;  ///< metres, centred on the object's origin
    double rootX = 0, rootY = 0;      ///< metres from the origin to the root joint, y up
    double ppm = 96;                  ///< pixels per metre
    double line = 2.4;                ///< outline width, cm
    std::map<std::string, std::string> palette;  ///< name -> #rrggbb ("outline" included)
    std::vector<PartUse> parts;
    std::vector<std::pair<std::string, std::string>> outputs;  ///< animation state -> pose animation
    /// Per output as the engine reads it: { "pose": the pose file's animation, "length" when
    /// stretched }.
    nlohmann::json figureAnimations = nlohmann::json::object();
    int PixelW() const;
    int PixelH() const;
};

/// Everything under an assets/art/ folder.
class Library {
public:
    /// Throws std::runtime_error naming the file on any fault.
    explicit Library(const std::filesystem::path& dir);

    const Rig& rig(const std::string& name) const;
    const std::map<std::string, PoseAnim>& poses(const std::string& set) const;
    const std::string& shape(const std::string& name) const;
    const std::map<std::string, Character>& characters() const { return characters_; }
    /// Draws every character at `factor` times its pixels per metre (the browser's smaller set),
    /// and the icons at its square root: a button shows its icon at nearly the icon's own size,
    /// where a figure is drawn well under its atlas's, so icons lose sharpness sooner.
    void ScalePixels(double factor) {
        for (auto& [name, c] : characters_) c.ppm *= factor;
        iconScale_ = std::sqrt(factor);
    }
    double iconScale() const { return iconScale_; }
    const std::filesystem::path& dir() const { return dir_; }

    /// A part as a frame shows it: its map into the canvas (cm) and its opacity.
    struct PlacedPart {
        const PartUse* part;
        ef::Affine map;
        double alpha;
    };
    /// The parts a character's output shows at a frame, in drawing order.
    std::vector<PlacedPart> PartsAt(const Character& c, const std::string& output, int frame) const;
    /// The SVG group that draws one part through map at an opacity.
    std::string PartSvg(const Character& c, const PartUse& p, const ef::Affine& map, double alpha) const;
    /// The SVG document of a character's output at a frame.
    std::string FrameSvg(const Character& c, const std::string& output, int frame) const;
    /// The rig file's object, as the engine reads it.
    const nlohmann::json& rigJson(const std::string& name) const { return rigJson_.at(name); }

private:
    double iconScale_ = 1;
    std::filesystem::path dir_;
    std::map<std::string, Rig> rigs_;
    std::map<std::string, nlohmann::json> rigJson_;
    std::map<std::string, nlohmann::json> poseJson_;  ///< pose files by set
    std::map<std::string, std::map<std::string, PoseAnim>> poses_;
    std::map<std::string, std::string> shapes_;
    std::map<std::string, Character> characters_;
};

/// "#rrggbb" scaled towards dark (f < 1) or mixed with white (f > 1); throws on a bad colour.
std::string Shade(const std::string& hex, double f);
/// Replaces @name, @name.flat, @name.dark, @name.light in a shape with the palette's paints.
std::string Paint(const std::string& snippet, const std::map<std::string, std::string>& palette,
                  const std::string& where);
/// The <defs> that Paint's plain @name refers to: two tones per palette colour, a hard edge
/// across the part's box, light towards the top left.
std::string ToneDefs(const std::map<std::string, std::string>& palette);

}  // namespace art
