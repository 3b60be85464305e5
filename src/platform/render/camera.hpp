#pragma once
/// An orthographic camera. The logical screen is 1280x720 pixels; the camera shows
/// 2 * orthographicSize metres of height around its object's position.
#include "platform/math.hpp"
#include "platform/script.hpp"

namespace ef {

class Camera : public Script {
public:
    static constexpr float kScreenWidth = 1280, kScreenHeight = 720;

    float orthographicSize = 5;  ///< half the visible height, metres
    Color background{0.08f, 0.09f, 0.12f, 1};

    /// The camera of the active object named "Main Camera", else the first active camera.
    static Camera* main();

    /// Logical pixels (origin top left, y down) to world metres, and back.
    Vec2 ScreenToWorld(Vec2 screen) const;
    Vec2 WorldToScreen(Vec2 world) const;
    /// Shakes the view by up to metres, dying away over seconds of game time (a heavy hit).
    /// Only where things are drawn moves: the camera object and the game stay put. Nothing
    /// while the view is steady.
    void Shake(float metres, float seconds);
    /// A view that never shakes (for players whom it troubles); setting it stills a shake
    /// under way too.
    void SetSteady(bool on);
    bool steady() const { return steady_; }
    /// The view's offset from the camera object now, metres.
    Vec2 shakeOffset() const;
    /// Pixels per metre on the logical screen.
    float pixelsPerMetre() const { return kScreenHeight / (2 * orthographicSize); }

private:
    float shakeOffsetScale() const;  ///< 1 as a shake starts, 0 once it is over
    double shakeUntil_ = 0;  ///< game time
    float shakeLength_ = 0, shakeSize_ = 0;
    bool steady_ = false;

public:
    void Describe(Describer& d) override {
        d.field("orthographicSize", orthographicSize);
        d.field("background", background);
    }
};

}  // namespace ef
