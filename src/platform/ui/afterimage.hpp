#pragma once
/// A fading, tinted copy of another object's sprite as it looked when this one started: the
/// afterimage a dash leaves behind. The object copied is the first one with the tag; the copy
/// stays where it was made and fades out over its duration.
#include <optional>
#include <string>

#include "platform/render/drawlist.hpp"
#include "platform/script.hpp"

namespace ef {

class Afterimage : public Script {
public:
    std::string copyTag = "Player";
    Color tint{0.45f, 0.75f, 1.0f, 0.7f};  ///< times the copied colour
    float duration = 0.5f;                 ///< seconds of game time to fade out
    int order = -1;                        ///< drawn this much before the copied sprite

    void Start() override;
    void Draw(DrawList& out) const override;
    void Describe(Describer& d) override;

private:
    std::optional<DrawItem> copy_;
    double started_ = 0;
};

}  // namespace ef
