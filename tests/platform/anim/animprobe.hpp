#pragma once
// A script for animation events to call: it writes what it is asked into a shared list and can
// switch off, destroy or re-route its own object on request.
#include <string>
#include <vector>

#include "platform/anim/animator.hpp"
#include "platform/script.hpp"
#include "platform/world.hpp"

class AnimProbe : public ef::Script {
  public:
    static inline std::vector<std::string> marks;

    void Describe(ef::Describer& d) override {
        d.action("Mark", [](const std::string& what) { marks.push_back(what); });
        d.action("Deactivate", [this] { gameObject().SetActive(false); });
        d.action("Destroy", [this] { gameObject().world().Destroy(&gameObject()); });
        d.action("DestroyNow", [this] { gameObject().world().DestroyNow(&gameObject()); });
        d.action("DisableAnimator", [this] { GetComponent<ef::Animator>()->SetEnabled(false); });
        d.action("PlayState",
                 [this](const std::string& s) { GetComponent<ef::Animator>()->Play(s); });
    }
};
