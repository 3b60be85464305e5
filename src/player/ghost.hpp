#pragma once
/// The afterimage trail: while `makeGhost` is raised, leaves a copy of the ghost template at
/// this object every `ghostDelay` seconds; each copy goes after a second.
#include "platform/script.hpp"
#include "platform/sharedvalues.hpp"
#include "platform/templateref.hpp"

class Ghost : public ef::Script {
  public:
    /// While raised every trail emitter leaves afterimages.
    static inline bool makeGhost = false;

    static void ListShared(ef::SharedValues& v) { v(makeGhost); }

    ef::TemplateRef ghost;
    float ghostDelay = 0;
    float ghostDelaySeconds = 0;  ///< time left until the next afterimage

    void Start() override { ghostDelaySeconds = ghostDelay; }
    void Update() override;
    void Describe(ef::Describer& d) override;
};
