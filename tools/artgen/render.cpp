#include "render.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <fstream>
#include <mutex>
#include <stdexcept>
#include <nlohmann/json.hpp>
#include <thread>

#include "extras.hpp"
#include "figure.hpp"

namespace art {
namespace fs = std::filesystem;

SheetInfo Layout(const Character& c, const PoseAnim& anim) {
    SheetInfo s;
    s.count = FrameCount(anim);
    s.cellW = c.PixelW();
    s.cellH = c.PixelH();
    s.columns = std::clamp(kMaxSheetWidth / std::max(1, s.cellW), 1, s.count);
    s.rows = (s.count + s.columns - 1) / s.columns;
    s.fps = anim.loop ? s.count / anim.length : anim.fps;
    return s;
}

SDL_Surface* RenderSvg(const std::string& svg, int width, int height, std::string& message) {
    SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
    SDL_Surface* s = rw ? IMG_LoadSizedSVG_RW(rw, width, height) : nullptr;
    if (rw) SDL_RWclose(rw);
    if (!s) {
        message = IMG_GetError();
        return nullptr;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(s);
    return rgba;
}

SDL_Surface* RenderFrame(const Library& lib, const Character& c, const std::string& output, int frame,
                         std::string& message) {
    return RenderSvg(lib.FrameSvg(c, output, frame), c.PixelW(), c.PixelH(), message);
}

namespace {

struct Job {
    const Character* character;
    std::string output;
};

bool renderSheet(const Library& lib, const Job& job, const fs::path& out, std::string& message) {
    const Character& c = *job.character;
    std::string anim;
    for (auto& [o, a] : c.outputs)
        if (o == job.output) anim = a;
    SheetInfo info = Layout(c, lib.poses(c.poses).at(anim));
    SDL_Surface* sheet =
        SDL_CreateRGBSurfaceWithFormat(0, info.cellW * info.columns, info.cellH * info.rows, 32, SDL_PIXELFORMAT_RGBA32);
    if (!sheet) return message = SDL_GetError(), false;
    SDL_FillRect(sheet, nullptr, 0);
    bool ok = true;
    for (int i = 0; i < info.count && ok; ++i) {
        SDL_Surface* f = RenderFrame(lib, c, job.output, i, message);
        if (!f) {
            ok = false;
            break;
        }
        SDL_SetSurfaceBlendMode(f, SDL_BLENDMODE_NONE);
        SDL_Rect dst{(i % info.columns) * info.cellW, (i / info.columns) * info.cellH, info.cellW, info.cellH};
        SDL_BlitSurface(f, nullptr, sheet, &dst);
        SDL_FreeSurface(f);
    }
    if (ok) {
        fs::path file = out / c.name / (job.output + ".png");
        fs::create_directories(file.parent_path());
        if (IMG_SavePNG(sheet, file.c_str()) != 0) ok = false, message = IMG_GetError();
    }
    SDL_FreeSurface(sheet);
    if (!ok) message = c.name + "/" + job.output + ": " + message;
    return ok;
}

}  // namespace

bool GenerateAll(const Library& lib, const fs::path& out, int threads) {
    std::vector<Job> jobs;
    nlohmann::json manifest = nlohmann::json::object();
    for (auto& [name, c] : lib.characters()) {
        for (auto& [output, anim] : c.outputs) {
            jobs.push_back({&c, output});
            const PoseAnim& pose = lib.poses(c.poses).at(anim);
            SheetInfo s = Layout(c, pose);
            manifest[name + "/" + output] = {{"count", s.count},   {"columns", s.columns},
                                             {"rows", s.rows},     {"cell", {s.cellW, s.cellH}},
                                             {"fps", s.fps},       {"size", {c.canvasW, c.canvasH}},
                                             {"length", pose.length}, {"loop", pose.loop}};
        }
    }
    std::vector<ExtraJob> extras = ExtraJobs(lib);
    for (auto& [name, c] : lib.characters())
        extras.push_back({[&lib, &c = c](const fs::path& dir, std::string& message) { return WriteFigure(lib, c, dir, message); }});
    std::atomic<std::size_t> next{0};
    std::atomic<bool> ok{true};
    std::mutex errors;
    auto work = [&] {
        for (std::size_t i; (i = next.fetch_add(1)) < jobs.size() + extras.size();) {
            std::string message;
            bool done = false;
            try {
                // The large pictures first, so no worker is left with one at the end.
                done = i < extras.size() ? extras[i].run(out, message) : renderSheet(lib, jobs[i - extras.size()], out, message);
            } catch (const std::exception& e) {
                message = e.what();
            }
            if (!done) {
                std::lock_guard<std::mutex> lock(errors);
                std::fprintf(stderr, "artgen: %s\n", message.c_str());
                ok = false;
            }
        }
    };
    std::vector<std::thread> pool;
    for (int t = 1; t < std::max(1, threads); ++t) pool.emplace_back(work);
    work();
    for (auto& t : pool) t.join();
    if (!ok) return false;
    std::ofstream(out / "manifest.json") << manifest.dump(1) << "\n";
    std::ofstream(out / "art.stamp") << "generated\n";
    return true;
}

}  // namespace art
