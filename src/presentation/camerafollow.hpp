#pragma once
/// The level camera: eases towards the hero (found by the tag "Player") every frame, inside a
/// rectangle of allowed camera positions. While no hero exists it stays where it is.
#include "platform/math.hpp"
#include "platform/objectref.hpp"
#include "platform/script.hpp"

class camerafollow : public ef::Script {
  public:
    ef::ObjectRef target;  ///< the hero, looked up again every frame
    ef::Vec2 minposition, maxposition;
    /// Share of the remaining distance covered per frame, used clamped to [0, 1].
    float smoothing = 0;
    float offset = 0;  ///< kept for the scene data; nothing reads it

    /// The follow script of the active object named "Main Camera", or none.
    static ef::Ref<camerafollow> OnMainCamera();

    /// Before every other script in each step: layers that read the camera in the late step
    /// (parralax) then see where it is drawn this frame, not where it was.
    int executionOrder() const override { return -100; }

    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void Describe(ef::Describer& d) override;
};

/// Holds the camera still while it lives: switches the follow script off when made and on
/// again when it goes, however the routine that holds it ends (its own end, stopped early, the
/// hero switched off or destroyed), so the camera is never left stuck.
class CameraHold {
  public:
    explicit CameraHold(ef::Ref<camerafollow> follow);
    ~CameraHold();
    CameraHold(const CameraHold&) = delete;
    CameraHold& operator=(const CameraHold&) = delete;

  private:
    ef::Ref<camerafollow> follow_;
};
