/*
 * Loads rigs, part shapes and characters from an asset folder, then turns a character's output and
 * a frame number into an SVG document. The Library constructor reads rigs and shapes first because
 * characters name them, and reads a pose set when the first character asks for it. FrameSvg gets
 * the posed parts from PartsAt and draws each with PartSvg. Plain colour tokens become references
 * to gradients, so a document that holds PartSvg's output also needs ToneDefs of the same palette.
 * Character files measure in metres with y up, while the SVG side works in centimetres with y
 * down.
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
    // The flags turn parse exceptions off and allow comments in the file. A syntax error then
    // gives a discarded value, so broken text and a wrong top-level type end in the same message.
    Json j = Json::parse(readFile(p), nullptr, false, true);
    if (j.is_discarded() || !j.is_object()) fail(p.string(), "not a JSON object");
    return j;
}

double num(const Json& j, const char* key, double fallback) {
    // A missing key and a value that is not a number both give the fallback, without a fault.
    auto it = j.find(key);
    return it != j.end() && it->is_number() ? it->get<double>() : fallback;
}

/// Every JSON file below dir, keyed by its path without ".json" relative to dir.
std::vector<std::pair<std::string, fs::path>> filesIn(const fs::path& dir, const std::string& ext) {
    std::vector<std::pair<std::string, fs::path>> out;
    std::error_code ec;
    // With an error code, a folder that is not there gives an empty list instead of an exception.
    if (!fs::is_directory(dir, ec)) return out;
    for (const auto& e : fs::recursive_directory_iterator(dir)) {
        if (!e.is_regular_file() || e.path().extension() != ext) continue;
        // The extension is dropped and separators become forward slashes, so parts/body/arm.svg is
        // keyed "body/arm" on every platform.
        std::string rel = fs::relative(e.path(), dir).replace_extension().generic_string();
        out.emplace_back(rel, e.path());
    }
    // Directory iteration has no set order; sorting makes the load order the same from run to run.
    std::sort(out.begin(), out.end());
    return out;
}

using ef::Affine;

std::string fmt(double v) {
    char b[32];
    // Values that would round to zero are written as plain zero, so -0.0002 gives "0.000" and not
    // "-0.000".
    std::snprintf(b, sizeof b, "%.3f", std::abs(v) < 5e-4 ? 0.0 : v);
    return b;
}

std::map<std::string, PoseAnim> readPoses(const Json& j, const fs::path& file, const Rig& rig) {
    std::map<std::string, PoseAnim> out;
    auto anims = j.find("animations");
    if (anims == j.end() || !anims->is_object()) fail(file.string(), "needs an object \"animations\"");
    for (auto& [name, aj] : anims->items()) out[name] = PoseAnim::Read(aj, rig, file.string() + ": " + name);
    return out;
}

}  // namespace

// A loop rounds to the nearest count: 0.6 s at 12 fps is 7.2, so 7 frames. A one-shot rounds up:
// 0.55 s at 10 fps gives 6. The small amount taken off first keeps a product a hair above a whole
// number from adding a frame.
int FrameCount(const PoseAnim& anim) {
    if (anim.loop) return std::max(1, static_cast<int>(std::lround(anim.length * anim.fps)));
    // As the engine shows a one-shot state: frame i from i / fps, the last one held at the end.
    return std::max(1, static_cast<int>(std::ceil(anim.length * anim.fps - 1e-6)));
}

double FrameTime(const PoseAnim& anim, int frame) {
    // The whole length is shared evenly among the frames, so the frame after the last would fall
    // on the first again and no pose is baked twice.
    if (anim.loop) return anim.length * frame / FrameCount(anim);
    // For 0.5 s at 10 fps the five frames are taken at 0, 0.1, 0.2, 0.3 and 0.5: the last jumps to
    // the end pose.
    return frame + 1 >= FrameCount(anim) ? anim.length : frame / anim.fps;
}

bool PartUse::ShowsIn(const std::string& output) const {
    // Commas around both sides make only whole names match: "walk,run" holds ",run," but not
    // ",ru,". A space after a comma would count as part of the name.
    return only.empty() || ("," + only + ",").find("," + output + ",") != std::string::npos;
}

// The rightmost map applies first: the shape is scaled and turned about its own origin, then
// moved, so dx and dy are not affected by the part's scale.
Affine PartUse::map() const { return Affine::Translate(dx, dy) * Affine::Rotate(angle) * Affine::Scale(scale); }

// Worked out on each call, so a later change of ppm by ScalePixels is picked up. A canvas of 3 m
// at 96 pixels per metre is 288 pixels.
int Character::PixelW() const { return static_cast<int>(std::lround(canvasW * ppm)); }
int Character::PixelH() const { return static_cast<int>(std::lround(canvasH * ppm)); }

std::string Shade(const std::string& hex, double f) {
    unsigned r, g, b;
    // The length is checked as well because sscanf alone would accept extra characters after the
    // six digits.
    if (hex.size() != 7 || hex[0] != '#' || std::sscanf(hex.c_str() + 1, "%02x%02x%02x", &r, &g, &b) != 3)
        throw std::runtime_error("bad colour \"" + hex + "\"");
    auto ch = [f](unsigned v, double cool) {
        // Above 1, f - 1 is the share of the way to white: 200 at 1.4 becomes 200 + 55 * 0.4 =
        // 222. The clamp is needed below 1 too, where the blue factor can lift a channel past 255:
        // 255 * 0.95 * 1.06 is about 257.
        double x = f <= 1 ? v * f * cool : v + (255 - v) * (f - 1);
        return static_cast<unsigned>(std::clamp(std::lround(x), 0L, 255L));
    };
    // Shadows lean cool, so two tones read as light and shade rather than as two paints.
    double coolR = f < 1 ? 0.96 : 1, coolB = f < 1 ? 1.06 : 1;
    char out[8];
    std::snprintf(out, sizeof out, "#%02x%02x%02x", ch(r, coolR), ch(g, 1), ch(b, coolB));
    return out;
}

std::string Paint(const std::string& snippet, const std::map<std::string, std::string>& palette,
                  const std::string& where) {
    // An unknown suffix is no error: "@skin.bold" matches as "@skin" and leaves ".bold" in the
    // text.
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

std::string ToneDefs(const std::map<std::string, std::string>& palette) {
    std::ostringstream s;
    s << "<defs>\n";
    // Both stops share one offset, so the colour jumps there instead of blending. The ids must
    // stay in step with the url(#tone_...) that Paint writes.
    for (auto& [name, hex] : palette)
        s << "<linearGradient id=\"tone_" << name << "\" x1=\"0.2\" y1=\"0\" x2=\"0.8\" y2=\"1\"><stop offset=\"0.56\" stop-color=\""
          << hex << "\"/><stop offset=\"0.56\" stop-color=\"" << Shade(hex, 0.74) << "\"/></linearGradient>\n";
    s << "</defs>\n";
    return s.str();
}

Library::Library(const fs::path& dir) : dir_(dir) {
    for (auto& [name, file] : filesIn(dir / "rigs", ".json")) {
        rigJson_[name] = readJson(file);
        rigs_[name] = Rig::Read(rigJson_[name], file.string());
    }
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
        // Set before the file's palette is read, so a character may override it, and PartSvg can
        // count on the entry being there.
        c.palette["outline"] = "#1c1424";
        // Held in named objects because items() only refers to the object it is called on; looping
        // over a temporary's items would outlive it.
        const Json palette = j.value("palette", Json::object()), parts = j.value("parts", Json::object());
        for (auto& [k, v] : palette.items()) {
            c.palette[k] = v.is_string() ? v.get<std::string>() : std::string();
            try {
                // Called only for its exception; the result is dropped.
                Shade(c.palette[k], 1);
            } catch (const std::exception& e) {
                fail(where, "palette." + k + ": " + e.what());
            }
        }
        if (auto e = j.find("effect"); e != j.end()) c.palette["effect"] = e->get<std::string>();
        const Rig& rig = rigs_.at(c.rig);
        for (auto& [bone, list] : parts.items()) {
            int bi = rig.indexOf(bone);
            if (bi < 0) fail(where, "parts on unknown bone \"" + bone + "\"");
            // A lone string or object is wrapped into a list of one, so the loop below handles
            // each form.
            const Json items = list.is_array() ? list : Json::array({list});
            for (std::size_t i = 0; i < items.size(); ++i) {
                const Json& pj = items[i];
                PartUse p;
                p.bone = bone;
                // Parts of one bone step up by 0.01 in list order: on a bone at z 2 the third part
                // gets 2.02. An explicit "z" replaces this.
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
        // Stable, so equal z keeps the order of insertion: bones by name, since the JSON object
        // sorts its keys, then list order.
        std::stable_sort(c.parts.begin(), c.parts.end(), [](const PartUse& a, const PartUse& b) { return a.z < b.z; });
        if (!poses_.count(c.poses)) {
            fs::path pf = dir / "poses" / (c.poses + ".json");
            poseJson_[c.poses] = readJson(pf);
            poses_[c.poses] = readPoses(poseJson_[c.poses], pf, rig);
        }
        // A copy, so stretched entries added to poses_ in this loop do not join the names it looks
        // up.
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
                poses_[c.poses][use] = set.at(a).stretched(length);
                c.figureAnimations[out]["length"] = length;
            }
            // The pose goes out as the file has it, unstretched; the "length" beside it carries
            // the stretch.
            c.figureAnimations[out]["pose"] = poseJson_.at(c.poses)["animations"][a];
            c.outputs.emplace_back(out, use);
        }
        characters_[name] = std::move(c);
    }
}

const Rig& Library::rig(const std::string& name) const { return rigs_.at(name); }
const std::map<std::string, PoseAnim>& Library::poses(const std::string& set) const { return poses_.at(set); }
const std::string& Library::shape(const std::string& name) const { return shapes_.at(name); }

std::vector<Library::PlacedPart> Library::PartsAt(const Character& c, const std::string& output, int frame) const {
    std::string animName;
    for (auto& [o, a] : c.outputs)
        if (o == output) animName = a;
    const Rig& rig = rigs_.at(c.rig);
    const PoseAnim& anim = poses_.at(c.poses).at(animName);
    const double t = FrameTime(anim, frame);
    ef::Pose pose = ef::poseAt(rig, anim, t);
    std::vector<double> springs;
    ef::SpringTable(rig, anim).SampleHeld(t, springs);
    // Metres become centimetres and y is flipped: a root at (0, 0.5) lands at (0, -50). The scale
    // sits inside the move, so a larger body keeps its root joint in place.
    const Affine base = Affine::Translate(c.rootX * 100, -c.rootY * 100) * Affine::Scale(c.scale);
    std::vector<Affine> world = ef::worldOf(rig, pose, base, springs);
    std::vector<PlacedPart> out;
    for (const PartUse& p : c.parts) {
        if (!p.ShowsIn(output)) continue;
        int bi = rig.indexOf(p.bone);
        double alpha = pose.bones[static_cast<std::size_t>(bi)].o * pose.alpha;
        if (alpha <= 0.003) continue;
        // Points into c.parts, so the result is valid only while that character's parts stay
        // unchanged.
        out.push_back({&p, world[static_cast<std::size_t>(bi)] * p.map(), alpha});
    }
    return out;
}

std::string Library::PartSvg(const Character& c, const PartUse& p, const Affine& m, double alpha) const {
    std::ostringstream s;
    // The stroke is set on the group that carries the matrix, so shapes inherit it unless they set
    // their own, and its width scales with the part.
    s << "<g transform=\"matrix(" << fmt(m.a) << ' ' << fmt(m.b) << ' ' << fmt(m.c) << ' ' << fmt(m.d) << ' '
      << fmt(m.e) << ' ' << fmt(m.f) << ")\" stroke=\"" << c.palette.at("outline") << "\" stroke-width=\""
      << fmt(c.line) << "\" stroke-linejoin=\"round\" stroke-linecap=\"round\"";
    if (alpha < 0.999) s << " opacity=\"" << fmt(std::min(1.0, alpha)) << "\"";
    s << ">\n" << Paint(shapes_.at(p.shape), c.palette, c.name + " part " + p.shape) << "\n</g>\n";
    return s.str();
}

std::string Library::FrameSvg(const Character& c, const std::string& output, int frame) const {
    // The viewBox puts the origin in the middle: a 3 m square canvas spans -150 to 150 both ways.
    const double w = c.canvasW * 100, h = c.canvasH * 100;
    std::ostringstream s;
    s << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << c.PixelW() << "\" height=\"" << c.PixelH()
      << "\" viewBox=\"" << fmt(-w / 2) << ' ' << fmt(-h / 2) << ' ' << fmt(w) << ' ' << fmt(h) << "\">\n" << ToneDefs(c.palette);
    for (const PlacedPart& p : PartsAt(c, output, frame)) s << PartSvg(c, *p.part, p.map, p.alpha);
    s << "</svg>\n";
    return s.str();
}

}  // namespace art
