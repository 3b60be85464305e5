#pragma once
/// How often the HUD's touch buttons cover the hero: a frame counts when the hero's drawn box
/// on the screen overlaps the rectangle of a button of the level's HUD (a panel's buttons and
/// the panel itself left out). It only reads the world and draws the hero's figure into a list
/// of its own, so play is the same with it as without it.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/render/drawlist.hpp"
#include "platform/ui/uirect.hpp"

namespace ef {
class Button;
class World;
}  // namespace ef

class HudCover {
  public:
    /// Looks at this frame: counts it when a hero is in play, and as covered when a button
    /// lies over it.
    void Frame();
    /// Frames counted, and covered, since the last Restart.
    long frames() const { return frames_; }
    long covered() const { return covered_; }
    void Restart() { frames_ = covered_ = 0; }
    /// "hero under a button in 1.2% of frames (40 of 3300)".
    static std::string Line(long covered, long frames);

  private:
    long frames_ = 0, covered_ = 0;
    // Kept from frame to frame for their room: the hero is drawn and the buttons laid out
    // every frame of the run.
    ef::DrawItem hero_;
    ef::ScreenRects rects_;
    std::vector<const ef::Button*> shown_;
    const ef::World* shownWorld_ = nullptr;
    std::uint64_t shownEpoch_ = 0, shownVersion_ = 0;
};
