#pragma once
/// The timed physics pushes of `dash` and `dashtwo`: a push waits its delay, then is on for its
/// duration; while on, the script adds its force along the facing every frame.
#include "platform/routine.hpp"

namespace ef {
class Rigidbody2D;
}

/// Waits `delay` seconds, raises `pushing`, and clears it `duration` seconds later.
ef::Routine PushAfter(float delay, float duration, bool& pushing);
/// Clears `pushing` after `duration` seconds.
ef::Routine StopPushAfter(float duration, bool& pushing);
/// One frame of a push: the force d × force × frame time, d = (1, 0) right, (-1, 0) left.
void ApplyPush(ef::Rigidbody2D* rb, bool right, float force);
