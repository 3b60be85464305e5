/*
 * Advances the shared game clock by one scaled step a frame: at scale 0.5, 0.02 real seconds add
 * 0.01.
 */
#include "platform/time.hpp"

namespace ef {

void Time::BeginFrame(float realSeconds) {
    unscaledDelta_ = realSeconds;
    delta_ = realSeconds * scale_;
    time_ += delta_;
    ++frames_;
}

void Time::Reset() {
    delta_ = unscaledDelta_ = 0;
    fixedDelta_ = 0.02f;
    scale_ = 1;
    time_ = 0;
    frames_ = 0;
}

}  // namespace ef
