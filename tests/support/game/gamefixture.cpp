/*
 * Puts the game's process-wide values at a known start before each test, then gives tests helpers
 * to step frames, read back recorded sounds and log lines, and place objects. Those values outlive
 * a single fixture, which is why the constructor resets them every time.
 */
#include "support/game/gamefixture.hpp"

#include <cmath>

#include "core/sharedstate.hpp"
#include "platform/ads/advertisement.hpp"
#include "platform/anim/animcontrollers.hpp"
#include "platform/scene.hpp"
#include "platform/templates.hpp"
#include "platform/storage/prefstore.hpp"
#include "progression/gemscounter.hpp"
#include "progression/menucoincounter.hpp"

GameFixture::GameFixture() {
    ResetGameState();
    // Controllers and audio backend are set here and not in ResetGameState, so calling that
    // between table cases does not itself touch the recorded sounds.
    ef::AnimControllers::Clear();
    ef::AudioBackend::SetCurrent(&audio);
}

GameFixture::~GameFixture() { ef::Advertisement::Reset(); }

ef::LaunchOptions GameFixture::HeadlessRun(const std::string& scene,
                                           const std::filesystem::path& data) {
    // Deletes whatever data holds, so pass a folder made for the test; one that does not exist is
    // no error.
    std::filesystem::remove_all(data);
    ef::LaunchOptions o;
    o.headless = true;
    o.seed = 1;
    o.seedGiven = true;
    o.dataDir = data.string();
    o.assetsDir = (std::filesystem::path(EIGHTFOLD_SOURCE_DIR) / "assets").string();
    o.scene = scene;
    return o;
}

void GameFixture::SetWallets(int gold, int gems) {
    menucoincounter::coinval = gold;
    gemscounter::gemsval = gems;
    menucoincounter::balanceRead = gemscounter::balanceRead = true;
    ef::Prefs::SetInt("MoneyAmountt", gold);
    ef::Prefs::SetInt("GemsAmountt", gems);
}

void GameFixture::ResetGameState() {
    ResetSharedState();
    ef::Advertisement::Reset();
}

void GameFixture::StepSeconds(float seconds, float dt) {
    // The small subtraction keeps rounding from adding a frame: a quotient of 30.00001 gives 30
    // frames, not 31, while 30.6 still gives 31.
    Step(static_cast<int>(std::ceil(seconds / dt - 1e-4f)), dt);
}

std::vector<std::string> GameFixture::Sounds() const {
    std::vector<std::string> names;
    for (const ef::AudioPlay& p : audio.plays()) names.push_back(p.clip);
    return names;
}

int GameFixture::Played(const std::string& clip) const {
    int n = 0;
    for (const ef::AudioPlay& p : audio.plays()) n += p.clip == clip;
    return n;
}

ef::GameObject* GameFixture::SpawnDefined(const std::string& name, const nlohmann::json& root,
                                          ef::Vec3 at) {
    ef::Templates::Define(name, root);
    std::string error;
    ef::TemplateRef t = ef::Templates::Get(name, error);
    // A failed lookup fails the test but does not end the call: Spawn still runs and its result is
    // returned.
    EXPECT_TRUE(t) << error;
    return ef::Spawn(t, at);
}

ef::GameObject* GameFixture::Tagged(const std::string& name, const std::string& tag, ef::Vec3 at) {
    ef::GameObject* o = engine.world().CreateObject(name);
    o->SetTag(tag);
    o->transform().SetPosition(at);
    return o;
}

int GameFixture::LogLines(const std::string& text) const {
    int n = 0;
    for (const ef::LogLine& l : log.lines()) n += l.text == text;
    return n;
}
