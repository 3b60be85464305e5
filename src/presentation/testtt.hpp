#pragma once
/// A script with one scene field and an action that does nothing; kept for the scene data that
/// names it.
#include "platform/objectref.hpp"
#include "platform/script.hpp"

class testtt : public ef::Script {
  public:
    ef::ObjectRef adsua;
    void hh() {}
    void Describe(ef::Describer& d) override {
        d.field("adsua", adsua);
        d.action("hh", [this] { hh(); });
    }
};
