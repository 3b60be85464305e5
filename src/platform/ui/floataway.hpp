#pragma once
/// Lifts its object and fades every text, image and sprite on it and below it over a while:
/// damage numbers. Each one in the world picks, as it starts, where to rise from: the nearest
/// place to where it was spawned (beside it, then above or below) at which, all the way up, it
/// overlaps no other number as that one rises too, its whole rise crosses no HUD element on the
/// screen (a drawn picture or text of the canvas), and it stays on the screen; where no place is
/// clear, the one that covers least. The choice depends only on where things are, so runs stay
/// the same for a seed. Presentation only: it moves nothing that collides.
#include <vector>

#include "platform/script.hpp"

namespace ef {

class FloatAway : public Script {
  public:
    float rise = 1.2f;      ///< metres gone up by the end
    float duration = 0.9f;  ///< seconds of game time to rise and fade
    float gap = 0.08f;      ///< metres kept clear between two numbers

    /// A box in world metres.
    struct Box {
        float left = 0, bottom = 0, right = 0, top = 0;
    };
    /// Where the texts on it are drawn now, as a box in world metres (their size estimated from
    /// the font size and the number of letters: a headless run measures no font).
    Box box() const;

    void Start() override;
    void Update() override;
    void Describe(Describer& d) override;

  private:
    struct Faded {
        Color* color;
        float alpha;
    };
    /// The box of the texts around the object's position, in metres: half width and height.
    Vec2 halfSize() const;
    /// Picks where to rise from, near where it stands.
    void place();
    /// Its box, widened by half the gap, at a time of its rise when it rises from `from`.
    Box boxAt(Vec2 from, double time) const;
    Vec3 from_;
    double started_ = 0;
    Vec2 half_;            ///< half the size of its box, metres
    bool placed_ = false;  ///< it has picked its place
    std::vector<Faded> faded_;
};

}  // namespace ef
