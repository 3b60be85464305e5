#pragma once
// Fixture of the special-attack tests: the game fixture and a hero scene with one special-attack
// controller, its buttons and cooldown overlays on a canvas, its attack objects as inactive
// children, a "Main Camera" that follows, and an effect template ("testeffect").
#include <nlohmann/json.hpp>
#include <string>

#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
#include "support/game/gamefixture.hpp"

class SpecialsTest : public GameFixture {
  protected:
    SpecialsTest();

    /// Loads the hero with a controller of that type and fields, runs its first frame and
    /// forgets the sounds so far. Mana is full (100) after it.
    void LoadHero(const std::string& type, const nlohmann::json& fields);
    template <class T>
    T& Controller() {
        return *Obj("Hero")->Get<T>();
    }

    ef::Button& Button(const std::string& name) { return *Obj("Canvas/" + name)->Get<ef::Button>(); }
    float Fill(const std::string& name) { return Obj("Canvas/" + name)->Get<ef::Image>()->fillAmount; }
    /// The hero's animation state.
    std::string State();
    bool Shown(const std::string& child) { return Obj("Hero/" + child)->activeSelf(); }
    /// Turns the hero (and every facing flag) to face right or left.
    void Face(bool right);
    ef::Vec3 HeroAt() { return Obj("Hero")->transform().position(); }
    /// Live copies of the effect template.
    int Effects();
    bool CameraFollows();

    /// Buttons and overlays a scene can bind; each is a canvas child of that name.
    static constexpr const char* kCanvasButtons[] = {"W1", "W2", "W3", "W4", "F1", "F2", "F3", "F4"};
    static constexpr const char* kCanvasImages[] = {"I1",  "I2",  "I3",  "I4", "I41",
                                                    "FI1", "FI2", "FI3", "FI4"};
    static constexpr const char* kAttackObjects[] = {"A1", "A2", "A3", "A4", "A5", "A6"};
};
