/*
 * Drives whole menu and level scenes and finds out from the captured log which scenes were loaded.
 * Open builds a scene and marks the place in the log, Loads reads from that mark on, and
 * StepUntilScene runs frames until a requested scene has become the active one.
 */
#include "support/game/flowtest.hpp"

#include "platform/assets.hpp"
#include "platform/script.hpp"
#include "platform/time.hpp"

namespace {
const std::string kLoaded = "scene loaded: ";
}

FlowTest::FlowTest() {
    stepDt = 0.1f;
    // This replaces the assets root set by the engine fixture, and must come before the scene list
    // is read from it.
    ef::Assets::SetRoot(std::filesystem::path(EIGHTFOLD_SOURCE_DIR) / "tests/flow/assets");
    engine.scenes().ReadSceneList();
}

void FlowTest::Open(const nlohmann::json& doc, int index, const std::string& name) {
    ASSERT_TRUE(engine.scenes().LoadDocument(doc, name, index)) << [&] {
        std::string all;
        for (auto& l : log.lines()) all += l.text + "\n";
        return all;
    }();
    // Marked between the load and the first frame: lines logged by the load itself are left out,
    // while a load made by the starts counts.
    mark_ = log.lines().size();
    Step();
}

std::vector<std::string> FlowTest::Loads() const {
    std::vector<std::string> names;
    const auto& lines = log.lines();
    for (std::size_t i = mark_; i < lines.size(); ++i)
        if (lines[i].text.rfind(kLoaded, 0) == 0)
            names.push_back(lines[i].text.substr(kLoaded.size()));
    return names;
}

bool FlowTest::StepUntilScene(const std::string& name, int maxFrames) {
    // The scene is checked before stepping, so an active scene costs no frame; the check after the
    // loop covers the last frame.
    for (int i = 0; i < maxFrames; ++i) {
        if (engine.scenes().activeSceneName() == name) return true;
        Step();
    }
    return engine.scenes().activeSceneName() == name;
}

void FlowTest::Call(const char* object, const char* action, const nlohmann::json& arg) {
    ef::GameObject* o = Obj(object);
    ASSERT_NE(o, nullptr) << object;
    for (auto& s : o->scripts())
        if (s->HasAction(action)) {
            s->CallAction(action, arg);
            return;
        }
    FAIL() << object << " has no action " << action;
}

ef::GameObject* FlowTest::Obj(std::string_view path) {
    const auto slash = path.find('/');
    const std::string_view root = path.substr(0, slash);
    // Unlike the base fixture's lookup, this one passes over roots about to be destroyed and
    // settles on the first match, even if the child is missing there.
    for (ef::GameObject* o : engine.world().roots())
        if (o->name() == root && !o->pendingDestroy())
            return slash == std::string_view::npos ? o : o->FindChild(path.substr(slash + 1));
    return nullptr;
}

bool FlowTest::Active(const char* path) {
    ef::GameObject* o = Obj(path);
    EXPECT_NE(o, nullptr) << path;
    return o && o->activeSelf();
}

bool FlowTest::Logged(const std::string& line) const {
    // Searches the whole log, not just the lines since the last Open.
    for (auto& l : log.lines())
        if (l.text == line) return true;
    return false;
}

nlohmann::json SceneObject(const std::string& name, nlohmann::json components, bool active) {
    // A lone component in braces, {text}, is a list of one under g++ but the component itself
    // under clang (the browser build).
    if (!components.is_array()) components = nlohmann::json::array({std::move(components)});
    return {{"name", name}, {"active", active}, {"components", std::move(components)}};
}

void FlowTest::FreshStore() {
    fresh_.reset();
    fresh_.emplace("");
    ef::Prefs::Bind(&*fresh_);
}
