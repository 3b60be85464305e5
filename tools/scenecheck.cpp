// Checks the game's data without running it: every scene of the list and every template must
// build without a scene-data error, and no scene file may be long. Exit 1 and one line per error
// otherwise.
#include <cstdio>
#include <filesystem>

#include "gameregistry.hpp"
#include "platform/assets.hpp"
#include "platform/engine.hpp"
#include "platform/log.hpp"
#include "platform/sceneloader.hpp"
#include "platform/templates.hpp"
#include "scenelength.hpp"

int main(int argc, char** argv) {
    ef::LogCapture quiet;  // building scenes logs; only the errors found are printed
    RegisterGameScripts();
    if (!ef::Assets::Locate(argc > 1 ? argv[1] : "")) {
        std::fprintf(stderr, "no assets folder\n");
        return 1;
    }
    ef::Engine engine;
    std::vector<std::string> errors;
    if (!engine.scenes().ReadSceneList()) errors.push_back("scenes/scenes.json: unreadable scene list");
    for (int i = 0; i < engine.scenes().sceneCount(); ++i)
        for (auto& e : engine.scenes().Check(i)) errors.push_back(e);

    std::error_code ec;
    auto dir = ef::Assets::Path("templates");
    for (auto& entry : std::filesystem::recursive_directory_iterator(dir, ec)) {
        if (entry.path().extension() != ".json") continue;
        std::string name = std::filesystem::relative(entry.path(), dir).replace_extension().string();
        std::string error;
        ef::TemplateRef t = ef::Templates::Get(name, error);
        if (!t) {
            errors.push_back(error);
            continue;
        }
        for (auto& e : ef::SceneLoader::CheckTemplate(engine.world(), t)) errors.push_back(e);
    }
    for (auto& e : eftools::LongSceneFiles(ef::Assets::Path("scenes"), "scenes")) errors.push_back(e);
    for (auto& e : errors) std::printf("%s\n", e.c_str());
    std::printf("scene check: %zu error(s)\n", errors.size());
    return errors.empty() ? 0 : 1;
}
