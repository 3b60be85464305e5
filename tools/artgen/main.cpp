// Generates the game's pictures into the build tree, so the repository keeps no binary art.
//
//     artgen SRCDIR OUTDIR [THREADS [SCALE]]
//                                      reads SRCDIR (assets/art), writes OUTDIR/<character>/parts.png
//                                      and figure.json, the other pictures, OUTDIR/manifest.json and
//                                      OUTDIR/art.stamp; SCALE (below 1) draws the figures with fewer
//                                      pixels, for a smaller download
//     artgen --frame SRCDIR CHARACTER ANIMATION FRAME FILE.png [PPM]
//                                      one frame alone, larger if PPM is given: for looking at a pose
//     artgen --lineup SRCDIR ANIMATION FRAME FILE.png CHARACTER...
//                                      that frame of several characters side by side, to compare them
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <SDL.h>
#include <SDL_image.h>

#include "art.hpp"
#include "render.hpp"

namespace {

int oneFrame(int argc, char** argv) {
    if (argc < 7) {
        std::fprintf(stderr, "usage: artgen --frame SRCDIR CHARACTER ANIMATION FRAME FILE.png [PPM]\n");
        return 2;
    }
    art::Library lib(argv[2]);
    auto it = lib.characters().find(argv[3]);
    if (it == lib.characters().end()) throw std::runtime_error(std::string("no character ") + argv[3]);
    art::Character c = it->second;
    if (argc > 7) c.ppm = std::atof(argv[7]);
    std::string message;
    SDL_Surface* s = art::RenderFrame(lib, c, argv[4], std::atoi(argv[5]), message);
    if (!s || IMG_SavePNG(s, argv[6]) != 0) throw std::runtime_error(message.empty() ? IMG_GetError() : message);
    SDL_FreeSurface(s);
    return 0;
}

int lineup(int argc, char** argv) {
    if (argc < 7) {
        std::fprintf(stderr, "usage: artgen --lineup SRCDIR ANIMATION FRAME FILE.png CHARACTER...\n");
        return 2;
    }
    art::Library lib(argv[2]);
    std::vector<SDL_Surface*> frames;
    int width = 0, height = 0;
    for (int i = 6; i < argc; ++i) {
        auto it = lib.characters().find(argv[i]);
        if (it == lib.characters().end()) throw std::runtime_error(std::string("no character ") + argv[i]);
        std::string message;
        SDL_Surface* f = art::RenderFrame(lib, it->second, argv[3], std::atoi(argv[4]), message);
        if (!f) throw std::runtime_error(message);
        frames.push_back(f);
        width += f->w;
        height = std::max(height, f->h);
    }
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(out, nullptr, SDL_MapRGBA(out->format, 200, 200, 190, 255));
    int x = 0;
    for (SDL_Surface* f : frames) {
        SDL_Rect dst{x, height - f->h, f->w, f->h};
        SDL_BlitSurface(f, nullptr, out, &dst);
        x += f->w;
        SDL_FreeSurface(f);
    }
    int rc = IMG_SavePNG(out, argv[5]);
    SDL_FreeSurface(out);
    if (rc != 0) throw std::runtime_error(IMG_GetError());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1 && (std::string(argv[1]) == "--frame" || std::string(argv[1]) == "--lineup")) {
        try {
            return std::string(argv[1]) == "--frame" ? oneFrame(argc, argv) : lineup(argc, argv);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "artgen: %s\n", e.what());
            return 1;
        }
    }
    if (argc < 3 || argc > 5) {
        std::fprintf(stderr, "usage: artgen SRCDIR OUTDIR [THREADS [SCALE]]\n");
        return 2;
    }
    int threads = argc >= 4 ? std::atoi(argv[3]) : static_cast<int>(std::thread::hardware_concurrency());
    if (threads < 1) threads = static_cast<int>(std::thread::hardware_concurrency());
    const double scale = argc == 5 ? std::atof(argv[4]) : 1.0;
    if (!(scale > 0 && scale <= 4)) {
        std::fprintf(stderr, "artgen: SCALE must be above 0 and at most 4\n");
        return 2;
    }
    try {
        art::Library lib(argv[1]);
        if (scale != 1.0) lib.ScalePixels(scale);
        return art::GenerateAll(lib, argv[2], threads) ? 0 : 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "artgen: %s\n", e.what());
        return 1;
    }
}
