#pragma once
/// Where the game's data lives: the assets/ folder (scenes, templates, animations, resources).
#include <filesystem>
#include <optional>
#include <string>

namespace ef {

class Assets {
public:
    /// Uses dir if given, else the first assets/ found upward from the working folder or the
    /// program's folder, else the source tree's. False when none holds a scene list.
    static bool Locate(const std::string& dir = "");
    static const std::filesystem::path& Root();
    static void SetRoot(std::filesystem::path root);
    /// Root() / relative.
    static std::filesystem::path Path(const std::string& relative);
    /// The build tree's folder of files made at build time (sound clips, pictures); empty when
    /// this build has none.
    static std::filesystem::path GeneratedDir();
    /// A generated file at relative when there is one, else Path(relative): generated files
    /// stand beside the assets under the same names.
    static std::filesystem::path Find(const std::string& relative);
    static std::optional<std::string> ReadText(const std::string& relative);
    /// Whether a data name from scene data ("enemy", "bosses/horob") stays inside its folder:
    /// letters, digits, '_', '-', '.', '/', no "..", not absolute.
    static bool ValidName(const std::string& name);
};

}  // namespace ef
