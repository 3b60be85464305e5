// Renders the game's sounds from their text sources (docs/sound.md) into 16-bit mono WAV files.
//
//     soundgen SOURCES OUTDIR    SOURCES/NAME.sfx -> OUTDIR/NAME.wav,
//                                SOURCES/music/NAME.tune -> OUTDIR/Sounds/NAME.wav,
//                                then OUTDIR/sounds.stamp
//
// A faulty source stops it with "FILE:LINE: fault" and a non-zero exit, so the build fails.
#include <cstdio>
#include <fstream>

#include "synth.hpp"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: soundgen SOURCES OUTDIR\n");
        return 2;
    }
    const std::filesystem::path out = argv[2];
    try {
        for (const soundgen::Sound& s : soundgen::RenderFolder(argv[1])) {
            const std::filesystem::path file = out / (s.name + ".wav");
            std::filesystem::create_directories(file.parent_path());
            std::ofstream f(file, std::ios::binary | std::ios::trunc);
            const std::string bytes = soundgen::WavBytes(s);
            if (!f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()))) {
                std::fprintf(stderr, "soundgen: cannot write %s\n", file.c_str());
                return 1;
            }
        }
    } catch (const soundgen::SourceError& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    std::ofstream(out / "sounds.stamp") << "generated\n";
    return 0;
}
