#pragma once
/// The controls over a replay shown in a window or the page: back, pause or go on, and 1x, 2x or
/// 4x speed, as round touch buttons in a bar at the top of the screen, and the verdict under it
/// once the replay has run. The keys do the same (Escape, space or P, 1, 2, 4). It is the front
/// end's, drawn over the game and never part of it: the replay's own input plays the game.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/math.hpp"
#include "platform/render/drawlist.hpp"

namespace ef {

class WatchControls {
  public:
    enum class Control { Back, Pause, Speed1, Speed2, Speed4 };
    struct Place {
        Control control;
        Vec2 center, size;  ///< logical pixels of the 1280x720 canvas
    };
    /// Where each button is: touch-sized for a phone (98 logical px a side at least, the page's
    /// 56 CSS px), apart from one another and on the screen.
    static const std::vector<Place>& places();
    /// The button a press at this point lands on (its rectangle), if any.
    static std::optional<Control> At(Vec2 screen);

    /// A press went down at this point; true when it landed on a button.
    bool Press(Vec2 screen);
    void Take(Control c);

    bool paused() const { return paused_; }
    int speed() const { return speed_; }
    /// Frames of the replay to run in this shown frame: 0 paused, else the speed.
    int framesPerShown() const { return paused_ ? 0 : speed_; }
    /// The player asked to go back (once: taking it clears it).
    bool TakeBack() { return std::exchange(back_, false); }

    /// The line under the bar ("" none): the verdict once the replay has run.
    void SetNotice(std::string text) { notice_ = std::move(text); }
    const std::string& notice() const { return notice_; }

    /// What to draw over the game's frame: the bar (when shown) and the notice.
    const DrawList& Render(bool showBar);
    /// Drawn above the game, below an advert's overlay.
    static constexpr int kOrder = 90000;

  private:
    bool paused_ = false, back_ = false;
    int speed_ = 1;
    std::string notice_;
    DrawList list_;
};

}  // namespace ef
