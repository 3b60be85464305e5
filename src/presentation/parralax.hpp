#pragma once
/// A background layer moved by a share of the camera's movement in each frame, per axis:
/// (0, 0) stays fixed in the world, (1, 1) fixed on the screen. The camera's follow runs earlier
/// in every step (its executionOrder is below the default), so the layer sees the camera where
/// it is drawn this frame and never lags a frame behind.
#include "platform/math.hpp"
#include "platform/script.hpp"

class parralax : public ef::Script {
  public:
    ef::Vec2 parallaxEffectMultiplier;  ///< scene data
    ef::Vec3 lastCameraPosition;

    void Start() override;
    void LateUpdate() override;
    void Describe(ef::Describer& d) override;
};
