#include "platform/session.hpp"

#include <charconv>

#include "platform/assets.hpp"
#include "platform/log.hpp"
#include "platform/physics/collider2d.hpp"
#include "platform/random.hpp"
#include "platform/storage/datafolder.hpp"
#include "platform/storage/prefstore.hpp"

namespace ef {

Session::Session(LaunchOptions options) : options_(std::move(options)) {}

Session::~Session() {
    Flush();
    modules_.reset();
    engine_.reset();
    Prefs::Bind(nullptr);
}

bool Session::Init() {
    if (options_.seedGiven) Random::Seed(options_.seed);
    Collider2D::showOutlines = options_.showColliders;
    if (!Assets::Locate(options_.assetsDir)) return false;
    // A folder that cannot be written still lets the game start with what it can read; the
    // menus tell the player (DataFolder::saveProblem).
    DataFolder::Open(DataFolder::Resolve(options_.dataDir));
    prefs_ = std::make_unique<PrefStore>(DataFolder::Root());
    Prefs::Bind(prefs_.get());
    for (const auto& [key, value] : options_.prefs) Prefs::SetInt(key, value);
    engine_ = std::make_unique<Engine>();
    modules_ = std::make_unique<StandardModules>(*engine_);
    return engine_->scenes().ReadSceneList();
}

bool Session::LoadStartScene() {
    SceneManager& scenes = engine_->scenes();
    const std::string& s = options_.scene;
    int index = 0;
    if (!s.empty()) {
        auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), index);
        if (ec != std::errc() || p != s.data() + s.size()) index = scenes.IndexOf(s);
    }
    if (index < 0 || index >= scenes.sceneCount()) {
        Log::Error("no scene \"" + s + "\" in the scene list");
        return false;
    }
    return scenes.LoadNow(index);
}

void Session::Flush() {
    if (prefs_) prefs_->Save();
}

int RunHeadless(Session& session) {
    const LaunchOptions& o = session.options();
    long frames = o.frames < 0 ? 600 : o.frames;
    for (long i = 0; i < frames && !session.engine().quitRequested(); ++i) session.engine().RunFrame(o.dt);
    session.Flush();
    return 0;
}

}  // namespace ef
