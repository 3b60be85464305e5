#include "layoutcheck.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <typeinfo>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "core/sharedstate.hpp"
#include "platform/ads/advertisement.hpp"
#include "platform/assets.hpp"
#include "platform/desktop/letterbox.hpp"
#include "platform/desktop/textmeasure.hpp"
#include "platform/fields.hpp"
#include "platform/input/input.hpp"
#include "platform/log.hpp"
#include "platform/scene.hpp"
#include "platform/scenemanager.hpp"
#include "platform/session.hpp"
#include "platform/standardmodules.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/layoutreport.hpp"
#include "platform/ui/slider.hpp"
#include "platform/ui/textlabel.hpp"
#include "platform/ui/uievents.hpp"
#include "platform/ui/uirect.hpp"
#include "platform/world.hpp"

namespace eftools {
namespace {

constexpr float kFrame = 1.0f / 60;
/// Frames the scene runs before it is looked at (15 s, as the gallery's menus: the typewriter
/// texts have typed themselves out, 20 letters a second and pauses); and after a press or a
/// panel shown, for it to come in.
constexpr int kSettleFrames = 900, kStepFrames = 15;

std::string pixels(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.0f", static_cast<double>(v));
    return buf;
}

std::string rectText(const ef::ScreenRect& r) { return pixels(r.w) + "x" + pixels(r.h); }

/// Whether path is root or lies under it.
bool within(const std::string& path, const std::string& root) {
    return path == root || (path.size() > root.size() && path.compare(0, root.size(), root) == 0 &&
                            path[root.size()] == '/');
}

bool inScope(const std::string& path, const PanelState& state) {
    if (state.roots.empty()) return true;
    return std::any_of(state.roots.begin(), state.roots.end(), [&](const std::string& r) { return within(path, r); });
}

void forEachObject(ef::GameObject* o, const std::function<void(ef::GameObject*)>& f) {
    f(o);
    for (ef::GameObject* c : o->children()) forEachObject(c, f);
}

std::set<const ef::GameObject*> activeObjects(const ef::World& world) {
    std::set<const ef::GameObject*> out;
    for (ef::GameObject* r : world.roots())
        forEachObject(r, [&](ef::GameObject* o) {
            if (o->activeInHierarchy()) out.insert(o);
        });
    return out;
}

/// The UI objects that are active now and were not before, by path; roots receives those of
/// them whose parent was (the panels a step opened).
std::vector<std::string> opened(const ef::World& world, const std::set<const ef::GameObject*>& before,
                                std::vector<std::string>& roots) {
    std::vector<std::string> out;
    for (ef::GameObject* r : world.roots())
        forEachObject(r, [&](ef::GameObject* o) {
            if (!o->activeInHierarchy() || before.count(o) || !o->Get<ef::UIRect>()) return;
            out.push_back(o->path());
            if (!o->parent() || before.count(o->parent())) roots.push_back(o->path());
        });
    std::sort(out.begin(), out.end());
    return out;
}

/// The object paths a script's fields name.
class ReferenceNames : public ef::Describer {
public:
    std::vector<std::string> paths;

protected:
    void visitField(const ef::FieldAccess& f) override {
        // One object a field: a list names alternatives that a script picks one of (each
        // hero's special buttons, each hero's stats), not a panel that opens over the rest.
        const std::string kind = f.kind;
        if (kind != "object" && kind != "component") return;
        const nlohmann::json v = f.write(f.member);
        if (v.is_string()) paths.push_back(v.get<std::string>());
    }
};

/// What an object is built of: the types of its components, in order.
std::vector<std::string> componentTypes(const ef::GameObject& o) {
    std::vector<std::string> out;
    for (const auto& s : o.scripts()) {
        const auto& script = *s;  // clang takes a call in typeid's operand for a side effect
        out.push_back(typeid(script).name());
    }
    return out;
}

bool holdsControlOrText(ef::GameObject* o) {
    bool holds = false;
    forEachObject(o, [&](ef::GameObject* c) {
        holds = holds || c->Get<ef::Button>() || c->Get<ef::Slider>() || c->Get<ef::TextLabel>();
    });
    return holds;
}

/// Inactive UI objects that running scripts name and that hold a control or a text: panels
/// the game opens itself. One beside an active one built the same way (the same components)
/// that the same script names is an alternative that script picks (the equipped hero's card),
/// not a panel.
std::vector<std::string> namedPanels(const ef::World& world) {
    std::set<std::string> seen;
    std::vector<std::string> out;
    world.ForEachScript([&](ef::Script& s) {
        if (!s.isActiveAndEnabled()) return;
        ReferenceNames names;
        s.Describe(names);
        std::vector<ef::GameObject*> named;
        for (const std::string& p : names.paths)
            if (ef::GameObject* o = ef::ObjectAtPath(world, p)) named.push_back(o);
        for (ef::GameObject* o : named) {
            if (o->activeInHierarchy() || !o->Get<ef::UIRect>() || !holdsControlOrText(o)) continue;
            const bool alternative = std::any_of(named.begin(), named.end(), [&](ef::GameObject* other) {
                return other != o && other->parent() == o->parent() && other->activeInHierarchy() &&
                       componentTypes(*other) == componentTypes(*o);
            });
            if (!alternative && seen.insert(o->path()).second) out.push_back(o->path());
        }
    });
    return out;
}

/// Points spread over a rectangle (cut to the canvas), each with what a pointer going down
/// there takes, as UIEvents decides it.
std::vector<std::pair<ef::Vec2, const ef::Script*>> takers(const ef::UIEvents& ui, const ef::ScreenRect& r) {
    std::vector<std::pair<ef::Vec2, const ef::Script*>> out;
    for (const ef::Vec2& p : ef::GridOver(r)) out.push_back({p, ui.TakerAt(p)});
    return out;
}

/// A fresh run of the scene, reset as a new process would be.
class Run {
public:
    /// settle: frames to run after the load (kSettleFrames unless the scene moves on before).
    explicit Run(const SceneLoad& load, int settle, const Progress& progress) {
        static int count = 0;
        data_ = std::filesystem::temp_directory_path() /
                ("eightfold-layout-" + std::to_string(::getpid()) + "-" + std::to_string(count++));
        std::filesystem::remove_all(data_);
        ResetSharedState();
        ef::Advertisement::Reset();
        ef::Input::Reset();
        ef::LaunchOptions o;
        o.headless = true;
        o.seed = 1;
        o.seedGiven = true;
        o.dataDir = data_.string();
        o.assetsDir = ef::Assets::Root().string();
        o.prefs = progress.prefs;  // as the game's --pref writes them
        session_ = std::make_unique<ef::Session>(o);
        ok_ = session_->Init() && load(*session_);
        if (ok_) Frames(settle);
    }
    ~Run() {
        session_.reset();
        ef::Input::Reset();
        std::error_code ec;
        std::filesystem::remove_all(data_, ec);
    }
    bool ok() const { return ok_; }
    ef::Engine& engine() { return session_->engine(); }
    const ef::UIEvents& ui() { return session_->modules().ui(); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine().RunFrame(kFrame);
    }
    /// Takes a step as a player (a press where a finger reaches the button) or the game (a
    /// panel switched on) would; false when it cannot be taken or it leaves the scene.
    bool Take(const ef::PanelStep& step) {
        const int loads = engine().scenes().loadCount();
        if (step.kind == ef::PanelStep::Show) {
            if (!ef::ShowPath(engine().world(), step.path)) return false;
        } else {
            const auto at = ef::PressPoint(engine().world(), ui(), step.path);
            if (!at) return false;
            ef::Input::PointerDown(1, *at);
            engine().RunFrame(kFrame);
            ef::Input::PointerUp(1, *at);
        }
        Frames(kStepFrames);
        return engine().scenes().loadCount() == loads;
    }

private:
    std::filesystem::path data_;
    std::unique_ptr<ef::Session> session_;
    bool ok_ = false;
};

/// The frames the scene stays for, up to kSettleFrames: the loading scene moves on at once.
int settleFrames(const SceneLoad& load, const Progress& progress) {
    Run run(load, 0, progress);
    if (!run.ok()) return 0;
    const int loads = run.engine().scenes().loadCount();
    for (int i = 0; i < kSettleFrames; ++i) {
        run.Frames(1);
        if (run.engine().scenes().loadCount() != loads) return i;
    }
    return kSettleFrames;
}

std::string stateName(const Progress& progress, const std::vector<ef::PanelStep>& steps) {
    std::string n;
    for (const ef::PanelStep& s : steps) n += (n.empty() ? "" : ", ") + s.Name();
    return (progress.name.empty() ? "" : progress.name + ": ") + (n.empty() ? "loaded" : n);
}

/// The panel states of a scene (see the header).
std::vector<PanelState> findStates(const SceneLoad& load, int settle, const Progress& progress) {
    std::vector<PanelState> states{{stateName(progress, {}), progress, {}, {}}};
    std::set<std::vector<std::string>> seen;  // what each state opened, all of it
    // Takes c from states[from]; a state when it opens what no state before did.
    auto tryStep = [&](std::size_t from, const ef::PanelStep& c) {
        Run run(load, settle, progress);
        bool reached = run.ok();
        for (const ef::PanelStep& s : states[from].steps) reached = reached && run.Take(s);
        if (!reached) return;
        const auto before = activeObjects(run.engine().world());
        if (!run.Take(c)) return;
        PanelState next{"", progress, states[from].steps, {}};
        const std::vector<std::string> all = opened(run.engine().world(), before, next.roots);
        if (all.empty() || !seen.insert(all).second) return;
        next.steps.push_back(c);
        next.name = stateName(progress, next.steps);
        states.push_back(std::move(next));
    };
    std::vector<ef::PanelStep> shows;
    // Presses first, the player's way in: the loaded scene's buttons, then those of each panel
    // they open.
    for (std::size_t i = 0; i < states.size() && states[i].steps.size() < 2; ++i) {
        std::vector<ef::PanelStep> presses;
        {
            Run run(load, settle, progress);
            if (!run.ok()) break;
            for (const ef::PanelStep& s : states[i].steps)
                if (!run.Take(s)) break;
            for (const auto& e : ef::LayoutReport::Of(run.engine().world()).elements)
                if (e.kind == "button" && inScope(e.path, states[i]) &&
                    ef::PressPoint(run.engine().world(), run.ui(), e.path))
                    presses.push_back({ef::PanelStep::Press, e.path});
            if (i == 0)
                for (const std::string& p : namedPanels(run.engine().world())) shows.push_back({ef::PanelStep::Show, p});
        }
        for (const ef::PanelStep& c : presses) tryStep(i, c);
    }
    // Then the panels the game opens itself, where no press has opened the same.
    for (const ef::PanelStep& c : shows) tryStep(0, c);
    return states;
}

/// The findings of one state, as it stands in run.
void checkState(const std::string& file, const PanelState& state, Run& run, ef::TextMeasure& measure,
                std::vector<LayoutFinding>& out) {
    const ef::LayoutReport report = ef::LayoutReport::Of(run.engine().world());
    auto add = [&](const std::string& path, const char* rule, std::string detail) {
        out.push_back({file, path, rule, std::move(detail), state.name});
    };
    for (const auto& t : report.texts) {
        if (!t.screen || !inScope(t.path, state)) continue;
        ef::Vec2 size;
        const int px = std::max(1, static_cast<int>(std::lround(t.fontSize)));
        if (!measure.Size(t.font, t.text, px, size)) continue;
        if (size.x > t.rect.w + 1 || size.y > t.rect.h + 1)
            add(t.path, rule::kTextFits,
                "\"" + t.text + "\" at " + pixels(t.fontSize) + " px takes " + pixels(size.x) + "x" + pixels(size.y) +
                    ", its rectangle " + rectText(t.rect));
    }
    std::vector<const ef::LayoutReport::Element*> mine;
    for (const auto& e : report.elements)
        if (inScope(e.path, state)) mine.push_back(&e);
    const ef::ScreenRect canvas{0, 0, 1280, 720};
    for (std::size_t i = 0; i < mine.size(); ++i) {
        const auto& e = *mine[i];
        for (std::size_t j = i + 1; j < mine.size(); ++j) {
            const auto& o = *mine[j];
            // A panel and its own controls, a scroll view and its pages, lie on one another.
            if (within(e.path, o.path) || within(o.path, e.path) || e.scrolledBy == o.path || o.scrolledBy == e.path)
                continue;
            if (ef::Overlaps(e.rect, o.rect)) add(e.path, rule::kOverlap, "overlaps " + o.path);
        }
        // A page the scroll view has not brought in yet is off the screen for now.
        if (!e.scrolledBy.empty() && !ef::Overlaps(e.rect, canvas)) continue;
        if (e.kind != "world" && (e.rect.x < canvas.x - 0.5f || e.rect.y < canvas.y - 0.5f ||
                                  e.rect.x + e.rect.w > canvas.w + 0.5f || e.rect.y + e.rect.h > canvas.h + 0.5f))
            add(e.path, rule::kOffScreen, "its rectangle " + rectText(e.rect) + " at " + pixels(e.rect.x) + "," +
                                              pixels(e.rect.y) + " leaves the screen");
        if (e.kind == "button" || e.kind == "slider") {
            // What takes the presses on its own rectangle; its own controls lie on a panel.
            bool reached = false;
            std::map<std::string, int> covers;
            for (const auto& [at, taker] : takers(run.ui(), e.rect)) {
                const std::string by = taker ? taker->gameObject().path() : "the world";
                if (within(by, e.path)) reached = true;
                else ++covers[by];
            }
            const auto most = std::max_element(covers.begin(), covers.end(),
                                               [](const auto& a, const auto& b) { return a.second < b.second; });
            if (!reached)
                add(e.path, rule::kCovered, "no press reaches it" + (covers.empty() ? "" : ": under " + most->first));
            else if (most != covers.end())
                add(e.path, rule::kCovered, "under " + most->first + ", which takes the press");
        }
        if (!e.reachable) continue;
        std::string shapes;
        for (const ScreenShape& s : kScreenShapes) {
            const float css = ef::Letterbox(s.cssWidth, s.cssHeight).scale();
            if (e.area.w * css < kMinTargetCss || e.area.h * css < kMinTargetCss)
                shapes += (shapes.empty() ? "" : ", ") + std::string(s.name) + " " + pixels(e.area.w * css) + "x" +
                          pixels(e.area.h * css) + " CSS px";
        }
        if (!shapes.empty())
            add(e.path, rule::kTouchSize,
                "touch area " + rectText(e.area) + " px, under " + pixels(kMinTargetCss) + " CSS px at " + shapes);
    }
    // Pictures: a menu's (no hero about) and those of a panel opened over a level.
    if (state.roots.empty() && ef::FindWithTag("Player")) return;
    for (const auto& im : report.images)
        if (im.bare && !im.backdrop && inScope(im.path, state))
            add(im.path, rule::kBareImage, "a bare colour, " + rectText(im.rect) + ", not marked a backdrop");
}

}  // namespace

std::string LayoutFinding::Line() const {
    return file + ": " + path + ": " + rule + ": " + detail + " [" + state + "]";
}

SceneLoad LoadSceneFile(const std::string& path) {
    return [path](ef::Session& session) {
        std::ifstream in(path);
        const nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
        if (doc.is_discarded()) return false;
        const std::string name = std::filesystem::path(path).stem().string();
        ef::SceneManager& scenes = session.engine().scenes();
        return scenes.LoadDocument(doc, name, scenes.IndexOf(name));
    };
}

SceneLoad LoadSceneNamed(const std::string& name) {
    return [name](ef::Session& session) {
        return LoadSceneFile(ef::Assets::Path("scenes/" + name + ".json").string())(session);
    };
}

std::optional<Progress> ReadProgress(const std::string& path, std::string& error) {
    std::ifstream in(path);
    if (!in) return error = path + ": cannot be read", std::nullopt;
    Progress p{std::filesystem::path(path).stem().string(), {}};
    std::string line;
    for (int n = 1; std::getline(in, line); ++n) {
        if (line.empty() || line[0] == '#') continue;
        const std::size_t eq = line.find('=');
        int value = 0;
        const char* end = line.data() + line.size();
        const bool read = eq != std::string::npos && eq > 0 && [&] {
            const auto [at, ec] = std::from_chars(line.data() + eq + 1, end, value);
            return ec == std::errc() && at == end;
        }();
        if (!read) return error = path + ":" + std::to_string(n) + ": not KEY=NUMBER", std::nullopt;
        p.prefs.emplace_back(line.substr(0, eq), value);
    }
    return p;
}

std::vector<PanelState> PanelStates(const SceneLoad& load, const Progress& progress) {
    ef::LogCapture quiet;
    return findStates(load, settleFrames(load, progress), progress);
}

std::vector<LayoutFinding> CheckSceneLayout(const std::string& file, const SceneLoad& load, ef::TextMeasure& measure,
                                            std::vector<PanelState>* statesOut, const std::vector<Progress>& progress) {
    ef::LogCapture quiet;
    std::vector<LayoutFinding> out;
    std::vector<PanelState> all;
    for (const Progress& p : progress) {
        const int settle = settleFrames(load, p);
        const std::vector<PanelState> states = findStates(load, settle, p);
        for (const PanelState& state : states) {
            Run run(load, settle, p);
            if (!run.ok()) {
                out.push_back({file, "", "loads", "the scene does not load", state.name});
                break;
            }
            bool reached = true;
            for (const ef::PanelStep& s : state.steps) reached = reached && run.Take(s);
            if (reached) checkState(file, state, run, measure, out);
        }
        all.insert(all.end(), states.begin(), states.end());
    }
    // A control of the scene as loaded shows again in each panel that leaves it be: once.
    std::set<std::string> seen;
    std::vector<LayoutFinding> unique;
    for (LayoutFinding& f : out)
        if (seen.insert(f.path + "\n" + f.rule + "\n" + f.detail).second) unique.push_back(std::move(f));
    if (statesOut) *statesOut = all;
    return unique;
}

}  // namespace eftools
