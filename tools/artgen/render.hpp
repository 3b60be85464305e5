#pragma once
/// Turns the art library's SVG documents into pixels (SDL2_image's SVG renderer) and writes
/// everything: each character's atlas and figure, backgrounds, interface pieces, the manifest.
#include <filesystem>
#include <string>

#include "art.hpp"

struct SDL_Surface;

namespace art {

/// One frame rendered; nullptr (and message set) when the SVG cannot be read. Free with
/// SDL_FreeSurface.
SDL_Surface* RenderSvg(const std::string& svg, int width, int height, std::string& message);
SDL_Surface* RenderFrame(const Library& lib, const Character& c, const std::string& output, int frame,
                         std::string& message);

/// Writes every character's atlas and figure, the other pictures, the manifest and the stamp
/// under out/ with up to threads workers; returns false (messages on stderr) on any fault.
bool GenerateAll(const Library& lib, const std::filesystem::path& out, int threads);

}  // namespace art
