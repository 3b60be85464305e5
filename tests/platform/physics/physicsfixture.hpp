#pragma once
// An engine with a physics world, run one physics step per frame, and scenes built from JSON.
#include <string>

#include <nlohmann/json.hpp>

#include "platform/physics/contactrecorder.hpp"
#include "platform/physics/physicsworld.hpp"
#include "platform/scene.hpp"
#include "platform/templates.hpp"
#include "support/enginefixture.hpp"

class PhysicsFixture : public EngineFixture {
protected:
    using json = nlohmann::json;

    PhysicsFixture() { engine.AddModule(&physics); }
    ~PhysicsFixture() override { engine.RemoveModule(&physics); }

    /// Runs n frames of exactly one physics step each.
    void Steps(int n) { Step(n, ef::Time::fixedDeltaTime()); }

    /// Loads a scene of these objects (JSON object definitions, as in scene files); a braced
    /// list of one definition arrives as that object.
    void Scene(const json& objects) {
        json list = objects.is_array() ? objects : json::array({objects});
        LoadScene(json{{"objects", list}}.dump());
    }

    /// Spawns an object definition at run time, as a template.
    ef::GameObject* SpawnObject(const json& def, ef::Vec3 at) {
        const std::string name = "spawned" + std::to_string(spawned_++);
        ef::Templates::Define(name, def);
        std::string error;
        ef::GameObject* o = ef::Spawn(ef::Templates::Get(name, error), at);
        EXPECT_NE(o, nullptr) << error;
        return o;
    }

    ContactRecorder& Rec(const char* name) {
        ef::GameObject* o = Obj(name);
        EXPECT_NE(o, nullptr) << name;
        return *o->Get<ContactRecorder>();
    }

    /// A wide static ground whose top is at y = 0.5.
    static json Ground() {
        return {{"name", "Ground"}, {"tag", "Ground"},
                {"components", {{{"type", "BoxCollider2D"}, {"size", {40, 1}}}, {{"type", "ContactRecorder"}}}}};
    }

    ef::PhysicsWorld physics{engine.world()};

private:
    int spawned_ = 0;
};
