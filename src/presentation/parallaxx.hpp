#pragma once
/// A background layer that follows the camera's x by a share and repeats endlessly: once the
/// camera has passed one layer width beyond its tile origin, the layer jumps a width on. Two or
/// three copies side by side cover the view. `Parallaxxxx` and `Parallax` are the same script
/// under other names.
#include "platform/objectref.hpp"
#include "platform/script.hpp"

class Parallaxx : public ef::Script {
  public:
    ef::ObjectRef cam;         ///< scene data: the camera object
    float parallexEffect = 0;  ///< 0 stays fixed in the world, 1 moves with the camera
    float startpos = 0;        ///< x of the current tile origin
    float length = 0;          ///< the layer's width (its sprite's bounds)

    void Start() override;
    void Update() override;
    void Describe(ef::Describer& d) override;
};
