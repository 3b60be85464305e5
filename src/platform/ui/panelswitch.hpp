#pragma once
/// Shows and hides a panel from button bindings, for menus that need no script of their own:
///
///     { "type": "PanelSwitch", "target": "Settings" }   // no target: its own object
///     "onClick": [ { "target": "SettingsButton", "script": "PanelSwitch", "action": "Show" } ]
#include "platform/objectref.hpp"
#include "platform/script.hpp"

namespace ef {

class PanelSwitch : public Script {
  public:
    ObjectRef target;

    void Show() { Set(true); }
    void Hide() { Set(false); }
    void Toggle();

    void Describe(Describer& d) override {
        d.field("target", target);
        d.action("Show", [this] { Show(); });
        d.action("Hide", [this] { Hide(); });
        d.action("Toggle", [this] { Toggle(); });
    }

  private:
    GameObject* panel() { return target ? target.get() : &gameObject(); }
    void Set(bool on) {
        if (GameObject* p = panel()) p->SetActive(on);
    }
};

inline void PanelSwitch::Toggle() {
    if (GameObject* p = panel()) p->SetActive(!p->activeSelf());
}

}  // namespace ef
