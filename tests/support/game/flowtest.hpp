#pragma once
// Fixture of the tests that run menu and level scenes (scene flow, progression): the game
// fixture, and a small scene list of its own (tests/flow/assets: "opening", "Loading",
// "mainmenu", "level3".."level7", build indices 0..7) so that loads asked for by the scripts
// read real scene files.
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "support/game/gamefixture.hpp"

/// An object with components, for scene documents.
nlohmann::json SceneObject(const std::string& name,
                           nlohmann::json components = nlohmann::json::array(), bool active = true);

class FlowTest : public GameFixture {
  protected:
    FlowTest();

    /// Builds a scene from JSON as build index `index` and runs its first frame (the starts).
    void Open(const nlohmann::json& doc, int index, const std::string& name = "test");
    /// Names of the scenes loaded since the last Open, in order.
    std::vector<std::string> Loads() const;
    /// Runs frames until the scene `name` is active; false after maxFrames.
    bool StepUntilScene(const std::string& name, int maxFrames = 60);
    /// Runs a described action of the first script of that type on the object.
    void Call(const char* object, const char* action, const nlohmann::json& arg = nullptr);
    /// An object by root path, active or not; nullptr when none.
    ef::GameObject* Obj(std::string_view path);
    bool Active(const char* path);
    bool Logged(const std::string& line) const;
    /// Swaps in a new empty preference store, for cases that start from a first run.
    void FreshStore();

  private:
    std::optional<ef::PrefStore> fresh_;
    std::size_t mark_ = 0;  ///< log lines before the last Open
};
