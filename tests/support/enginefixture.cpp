/*
 * Prepares the engine's process-wide services for one test, then loads scenes from text and steps
 * frames on demand. Scripts are registered once per process, while templates, resources, the
 * random seed and the bound store start afresh with each fixture.
 */
#include "support/enginefixture.hpp"

#include "platform/assets.hpp"
#include "platform/components.hpp"
#include "platform/random.hpp"
#include "platform/resources.hpp"
#include "platform/storage/prefstore.hpp"
#include "platform/templates.hpp"

EngineFixture::EngineFixture() {
    // A function-local static runs its initialiser once, so later fixtures skip the registration.
    static const bool registered = (ef::RegisterEngineComponents(), true);
    (void)registered;
    ef::Random::Seed(1);
    ef::Prefs::Bind(&prefs);
    ef::Templates::Clear();
    ef::Resources::Clear();
    ef::Assets::SetRoot(std::filesystem::path(EIGHTFOLD_SOURCE_DIR) / "assets");
}

EngineFixture::~EngineFixture() = default;

void EngineFixture::Step(int frames, float dt) {
    for (int i = 0; i < frames; ++i) engine.RunFrame(dt);
}

bool EngineFixture::TryLoadScene(std::string_view json, const std::string& name) {
    auto doc = nlohmann::json::parse(json, nullptr, false);
    // With exceptions turned off, malformed JSON comes back as a discarded value.
    if (doc.is_discarded()) return false;
    return engine.scenes().LoadDocument(doc, name);
}

void EngineFixture::LoadScene(std::string_view json, const std::string& name) {
    ASSERT_TRUE(TryLoadScene(json, name)) << [&] {
        std::string all;
        for (auto& l : log.lines()) all += l.text + "\n";
        return all;
    }();
}

ef::GameObject* EngineFixture::Obj(std::string_view path) {
    auto slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    for (ef::GameObject* root : engine.world().roots()) {
        // Roots may share a name: when one lacks the child, the search goes on to the next.
        if (root->name() != first) continue;
        if (slash == std::string_view::npos) return root;
        if (ef::GameObject* c = root->FindChild(path.substr(slash + 1))) return c;
    }
    return nullptr;
}
