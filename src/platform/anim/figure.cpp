#include "platform/anim/figure.hpp"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "platform/assets.hpp"
#include "platform/log.hpp"
#include "platform/storage/atomicfile.hpp"

namespace ef {
namespace {

using Json = nlohmann::json;

std::vector<double> numbers(const Json& j, const char* key, std::size_t n) {
    const Json& v = j.at(key);
    if (!v.is_array() || v.size() != n)
        throw std::runtime_error(std::string(key) + ": expected " + std::to_string(n) + " numbers");
    std::vector<double> out;
    for (const Json& x : v) out.push_back(x.get<double>());
    return out;
}

}  // namespace

std::shared_ptr<const Figure> Figure::Read(const Json& j, const std::string& where) {
    auto f = std::make_shared<Figure>();
    try {
        f->rig_ = Rig::Read(j.at("rig"), where + ": rig");
        const std::vector<double> canvas = numbers(j, "canvas", 2), root = numbers(j, "root", 2),
                                  atlasSize = numbers(j, "atlasSize", 2);
        if (!(canvas[0] > 0 && canvas[1] > 0 && atlasSize[0] > 0 && atlasSize[1] > 0))
            throw std::runtime_error("canvas and atlasSize must be above 0");
        f->size_ = {static_cast<float>(canvas[0]), static_cast<float>(canvas[1])};
        f->base_ = Affine::Translate(root[0] * 100, -root[1] * 100) *
                   Affine::Scale(j.at("scale").get<double>());
        f->atlas_ = j.at("atlas").get<std::string>();
        std::vector<std::vector<std::string>> only;
        for (const Json& pj : j.at("parts")) {
            Part p;
            p.bone = f->rig_.indexOf(pj.at("bone").get<std::string>());
            if (p.bone < 0) throw std::runtime_error("a part on an unknown bone");
            const std::vector<double> at = numbers(pj, "at", 6), box = numbers(pj, "box", 4),
                                      uv = numbers(pj, "uv", 4);
            p.at = {at[0], at[1], at[2], at[3], at[4], at[5]};
            p.x0 = box[0], p.y0 = box[1], p.x1 = box[2], p.y1 = box[3];
            const float u0 = static_cast<float>(uv[0] / atlasSize[0]),
                        v0 = static_cast<float>(uv[1] / atlasSize[1]);
            const float u1 = static_cast<float>((uv[0] + uv[2]) / atlasSize[0]),
                        v1 = static_cast<float>((uv[1] + uv[3]) / atlasSize[1]);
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
                a.anim = a.anim.stretched(length->get<double>());
            }
            a.springs = SpringTable(f->rig_, a.anim);
            for (const auto& list : only)
                a.shows.push_back(list.empty() ||
                                  std::find(list.begin(), list.end(), name) != list.end());
            f->names_[name] = static_cast<int>(f->animations_.size());
            f->animations_.push_back(std::move(a));
        }
    } catch (const nlohmann::json::exception& e) {
        throw std::runtime_error(where + ": " + e.what());
    } catch (const std::runtime_error& e) {
        const std::string what = e.what();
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
    if (animation < 0 || animation >= static_cast<int>(animations_.size())) return;
    const Animation& a = animations_[static_cast<std::size_t>(animation)];
    const double t = a.anim.localTime(seconds);
    // Kept from figure to figure: every drawn character is posed every frame.
    thread_local Pose pose;
    thread_local std::vector<double> springs;
    thread_local std::vector<Affine> world;
    FillPose(rig_, a.anim, t, pose);
    a.springs.Sample(t, springs);
    FillWorld(rig_, pose, base_, springs, world);
    // Canvas centimetres (y down) into the item's box (y up).
    const double kx = 1.0 / (size_.x * 100), ky = -1.0 / (size_.y * 100);
    for (std::size_t i = 0; i < parts_.size(); ++i) {
        const Part& p = parts_[i];
        const std::size_t bone = static_cast<std::size_t>(p.bone);
        const double alpha = pose.bones[bone].o * pose.alpha;
        if (!a.shows[i] || alpha <= 0.003) continue;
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

bool FigurePose::Find(const std::string& character, const std::string& animation) {
    if (character_ != character || animation_ != animation) {
        character_ = character;
        animation_ = animation;
        figure_ = Figures::Get(character);
        index_ = figure_ ? figure_->animationIndex(animation) : -1;
        if (figure_ && index_ < 0)
            Log::Warning("the figure " + character + " has no animation \"" + animation + "\"");
    }
    return index_ >= 0;
}

void FigurePose::Place(double seconds, DrawItem& item) const {
    item.kind = DrawItem::Kind::Mesh;
    item.picture = figure_->atlas();
    figure_->BuildMesh(index_, seconds, item.mesh);
}

std::shared_ptr<const Figure> Figures::Get(const std::string& character) {
    if (auto it = figures_.find(character); it != figures_.end()) return it->second;
    std::shared_ptr<const Figure> figure;
    const std::string file = "art/" + character + "/figure.json";
    if (!Assets::ValidName(character)) {
        Log::Warning("bad figure name \"" + character + "\"");
    } else if (auto text = ReadFile(Assets::Find(file)); !text) {
        Log::Warning("no figure " + file + " (the build makes it)");
    } else {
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

void Figures::Define(const std::string& character, const Json& figure) {
    figures_[character] = Figure::Read(figure, character);
}

void Figures::Clear() { figures_.clear(); }

}  // namespace ef
