#pragma once
/// Gathers the frame's draw list from every active, enabled component. Headless runs keep the
/// list (tests read it); the desktop front end draws it.
#include "platform/enginemodule.hpp"
#include "platform/render/drawlist.hpp"

namespace ef {

class World;

class Renderer : public EngineModule {
  public:
    explicit Renderer(World& world) : world_(world) {}
    void Render() override;
    const DrawList& list() const { return list_; }
    /// Off by default in plain headless runs, where nobody looks.
    void SetEnabled(bool on) { enabled_ = on; }
    bool enabled() const { return enabled_; }

  private:
    World& world_;
    DrawList list_;
    bool enabled_ = true;
};

}  // namespace ef
