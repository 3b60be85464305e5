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

SDL_Surface* RenderSvg(const std::string& svg, int width, int height, std::string& message) {
    // SDL reads straight from the string's memory without a copy, so svg must stay alive until the
    // load is done.
    SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
    SDL_Surface* s = rw ? IMG_LoadSizedSVG_RW(rw, width, height) : nullptr;
    if (rw) SDL_RWclose(rw);
    if (!s) {
        message = IMG_GetError();
        return nullptr;
    }
    // The conversion makes a new surface, so the loaded one is freed and the caller owns the
    // result.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(s);
    return rgba;
}

SDL_Surface* RenderFrame(const Library& lib, const Character& c, const std::string& output, int frame,
                         std::string& message) {
    return RenderSvg(lib.FrameSvg(c, output, frame), c.PixelW(), c.PixelH(), message);
}

bool GenerateAll(const Library& lib, const fs::path& out, int threads) {
    // A folder of an earlier run (it holds the stamp) is emptied first, so that a picture the
    // sources no longer make (the frame sheets of older builds) is not packed and shipped. Any
    // other folder is written into as it is.
    std::error_code ec;
    if (fs::exists(out / "art.stamp", ec))
        for (const auto& entry : fs::directory_iterator(out, ec)) fs::remove_all(entry.path(), ec);
    nlohmann::json manifest = nlohmann::json::object();
    std::vector<ExtraJob> jobs = ExtraJobs(lib);
    for (auto& [name, c] : lib.characters()) {
        for (auto& [output, anim] : c.outputs) {
            const PoseAnim& pose = lib.poses(c.poses).at(anim);
            manifest[name + "/" + output] = {{"length", pose.length}, {"loop", pose.loop}, {"size", {c.canvasW, c.canvasH}}};
        }
        jobs.push_back({[&lib, &c = c](const fs::path& dir, std::string& message) { return WriteFigure(lib, c, dir, message); }});
    }
    std::atomic<std::size_t> next{0};
    std::atomic<bool> ok{true};
    std::mutex errors;
    auto work = [&] {
        for (std::size_t i; (i = next.fetch_add(1)) < jobs.size();) {
            std::string message;
            bool done = false;
            try {
                // The large pictures first, so no worker is left with one at the end.
                done = jobs[i].run(out, message);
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
