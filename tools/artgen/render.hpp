#pragma once
/// Turns the art library's SVG documents into pixels (SDL2_image's SVG renderer) and writes
/// the sheets: one PNG per animation, frames left to right in rows.
#include <filesystem>
#include <string>

#include "art.hpp"

struct SDL_Surface;

namespace art {

/// A sheet's layout, as the manifest and the animation looks give it.
struct SheetInfo {
    int count = 0, columns = 0, rows = 0;
    int cellW = 0, cellH = 0;  ///< pixels
    double fps = 0;
};

/// Sheets wider than this wrap into rows, so every texture fits on small GPUs.
constexpr int kMaxSheetWidth = 4096;

SheetInfo Layout(const Character& c, const PoseAnim& anim);
/// One frame rendered; nullptr (and message set) when the SVG cannot be read. Free with
/// SDL_FreeSurface.
SDL_Surface* RenderSvg(const std::string& svg, int width, int height, std::string& message);
SDL_Surface* RenderFrame(const Library& lib, const Character& c, const std::string& output, int frame,
                         std::string& message);

/// Writes every character's sheets, the manifest and the stamp under out/ with up to threads
/// workers; returns false (messages on stderr) on any fault.
bool GenerateAll(const Library& lib, const std::filesystem::path& out, int threads);

}  // namespace art
