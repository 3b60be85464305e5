#include "flow/continuetimeleft.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/time.hpp"
#include "platform/ui/textlabel.hpp"
#include "player/playerwalk.hpp"

namespace {
/// Share of the distance to the latest frame time the mean moves each frame: steady against a
/// frame's jitter, caught up within a second after a change of rate.
constexpr float kEase = 0.1f;
}  // namespace

int ContinueTimeLeft::SecondsLeft(float gauge, float frameSeconds) {
    // The offer ends in the frame the gauge goes below 0.
    const float frames = std::floor(std::max(gauge, 0.0f) / PlayerWalk::kContinueDrain) + 1;
    // A hair under whole seconds (float frame times) does not count as one more.
    return static_cast<int>(std::ceil(frames * frameSeconds - 1e-3f));
}

void ContinueTimeLeft::OnEnable() { frameSeconds_ = 0; }

void ContinueTimeLeft::Update() {
    const float dt = ef::Time::unscaledDeltaTime();
    frameSeconds_ = frameSeconds_ <= 0 ? dt : frameSeconds_ + (dt - frameSeconds_) * kEase;
    if (auto* label = GetComponent<ef::TextLabel>())
        label->SetText(std::to_string(SecondsLeft(PlayerWalk::currentcontinue, frameSeconds_)) +
                       " s left");
}
