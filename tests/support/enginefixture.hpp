#pragma once
// A fresh engine per test: scripts registered, a fixed seed, a store in memory, log captured.
#include <gtest/gtest.h>

#include <string_view>

#include "platform/engine.hpp"
#include "platform/log.hpp"
#include "platform/scene.hpp"
#include "platform/storage/prefstore.hpp"

class EngineFixture : public ::testing::Test {
protected:
    EngineFixture();
    ~EngineFixture() override;

    /// Runs frames of dt seconds of real time each.
    void Step(int frames = 1, float dt = 1.0f / 60.0f);
    /// Loads a scene given as JSON text, at once; fails the test on scene-data errors.
    void LoadScene(std::string_view json, const std::string& name = "test");
    /// Tries a scene without failing the test: true when it loaded.
    bool TryLoadScene(std::string_view json, const std::string& name = "test");
    /// An object by root path ("Canvas/End/Victory"), active or not; nullptr when none.
    ef::GameObject* Obj(std::string_view path);

    ef::LogCapture log;
    ef::PrefStore prefs{""};  ///< in memory: every test starts from an empty store
    ef::Engine engine;
};
