#pragma once
/// Lifts its object and fades every text, image and sprite on it and below it over a while:
/// damage numbers that rise out of the way of the next one instead of piling up at one height.
/// Successive ones also step sideways in turn (left, middle, right), so quick hits stay
/// readable. Presentation only: it moves nothing that collides.
#include <vector>

#include "platform/script.hpp"

namespace ef {

class FloatAway : public Script {
public:
    float rise = 1.2f;      ///< metres gone up by the end
    float duration = 0.9f;  ///< seconds of game time to rise and fade
    float spread = 0.45f;   ///< metres of the sideways step

    void Start() override;
    void Update() override;
    void Describe(Describer& d) override;

private:
    struct Faded {
        Color* color;
        float alpha;
    };
    Vec3 from_;
    double started_ = 0;
    float side_ = 0;
    std::vector<Faded> faded_;
};

}  // namespace ef
