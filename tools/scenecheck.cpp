// Checks the game's data without running it: every scene of the list and every template must
// build without a scene-data error, and no scene file may be long. Exit 1 and one line per error
// otherwise.
//
//     scenecheck [ASSETS]                        the data check
//     scenecheck --layout ASSETS SCENE...        the layout check of those scenes: exit 1 on a finding
//     scenecheck --layout-report ASSETS [SCENE...]  every finding of those (else all) scenes; exit 0
//     scenecheck --panel-states ASSETS [SCENE...]   a line per panel state: the scene (SCENE@NAME
//                                                    from progress NAME), then its steps as the
//                                                    game's --open takes them
//
// The layout modes take --progress FILE (KEY=NUMBER lines), repeatable: each a saved progress
// whose states are checked besides a new player's.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "gameregistry.hpp"
#include "layoutcheck.hpp"
#include "platform/assets.hpp"
#include "platform/desktop/textmeasure.hpp"
#include "platform/engine.hpp"
#include "platform/log.hpp"
#include "platform/sceneloader.hpp"
#include "platform/templates.hpp"
#include "scenelength.hpp"

namespace {

int dataCheck() {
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

/// Every scene file under scenes/ (the list's and the test level), by name.
std::vector<std::string> allScenes() {
    std::vector<std::string> names;
    std::error_code ec;
    for (auto& entry : std::filesystem::directory_iterator(ef::Assets::Path("scenes"), ec))
        if (entry.path().extension() == ".json" && entry.path().stem() != "scenes")
            names.push_back(entry.path().stem().string());
    std::sort(names.begin(), names.end());
    return names;
}

int layoutCheck(std::vector<std::string> scenes, bool fail, const std::vector<eftools::Progress>& progress) {
    if (scenes.empty()) scenes = allScenes();
    ef::TextMeasure measure;
    std::size_t count = 0;
    for (const std::string& scene : scenes) {
        std::vector<eftools::PanelState> states;
        const auto findings = eftools::CheckSceneLayout("scenes/" + scene + ".json",
                                                        eftools::LoadSceneNamed(scene), measure, &states, progress);
        if (!fail)
            for (const auto& s : states) std::printf("  state: %s\n", s.name.c_str());
        for (const auto& f : findings) std::printf("%s\n", f.Line().c_str());
        std::printf("layout check: scenes/%s.json: %zu panel state(s), %zu finding(s)\n", scene.c_str(),
                    states.size(), findings.size());
        count += findings.size();
    }
    std::printf("layout check: %zu finding(s)%s\n", count, fail ? "" : " (reported, not failed on)");
    return fail && count ? 1 : 0;
}

int panelStates(std::vector<std::string> scenes, const std::vector<eftools::Progress>& progress) {
    if (scenes.empty()) scenes = allScenes();
    for (const std::string& scene : scenes)
        for (const eftools::Progress& p : progress)
            for (const auto& state : eftools::PanelStates(eftools::LoadSceneNamed(scene), p)) {
                std::string line = scene + (p.name.empty() ? "" : "@" + p.name);
                for (const ef::PanelStep& s : state.steps)
                    line += std::string(s.kind == ef::PanelStep::Press ? " press:" : " show:") + s.path;
                std::printf("%s\n", line.c_str());
            }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    ef::LogCapture quiet;  // building scenes logs; only the errors found are printed
    RegisterGameScripts();
    std::vector<std::string> args(argv + 1, argv + argc);
    const bool states = !args.empty() && args[0] == "--panel-states";
    const bool layout = states || (!args.empty() && (args[0] == "--layout" || args[0] == "--layout-report"));
    const bool fail = layout && args[0] == "--layout";
    if (layout) args.erase(args.begin());
    std::vector<eftools::Progress> progress{eftools::Progress{}};
    for (auto it = args.begin(); layout && it != args.end();) {
        if (*it != "--progress") {
            ++it;
            continue;
        }
        std::string error;
        const auto p = it + 1 != args.end() ? eftools::ReadProgress(*(it + 1), error) : std::nullopt;
        if (!p) {
            std::fprintf(stderr, "%s\n", error.empty() ? "--progress needs a file" : error.c_str());
            return 1;
        }
        progress.push_back(*p);
        it = args.erase(it, it + 2);
    }
    if (!ef::Assets::Locate(args.empty() ? "" : args[0])) {
        std::fprintf(stderr, "no assets folder\n");
        return 1;
    }
    if (!layout) return dataCheck();
    std::vector<std::string> scenes(args.begin() + (args.empty() ? 0 : 1), args.end());
    return states ? panelStates(scenes, progress) : layoutCheck(scenes, fail, progress);
}
