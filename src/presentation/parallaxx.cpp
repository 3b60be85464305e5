/*
 * Places a layer at its origin plus a share of the camera's x, and shifts that origin by a width
 * when the camera gets too far from it.
 */
#include "presentation/parallaxx.hpp"

#include "platform/gameobject.hpp"
#include "platform/ui/spriterenderer.hpp"

void Parallaxx::Start() {
    startpos = transform().position().x;
    if (auto* sprite = GetComponent<ef::SpriteRenderer>()) length = sprite->boundsSize().x;
}

void Parallaxx::Update() {
    if (!cam) return;
    const float x = cam->transform().position().x;
    const ef::Vec3 p = transform().position();
    transform().SetPosition({startpos + x * parallexEffect, p.y, p.z});
    // How far the camera has moved relative to the layer. With x 30 and a share of 0.5 this is 15;
    // for origin 0 and length 10 that is past 10, so the origin becomes 10 and the next frame
    // places the layer from there.
    const float t = x * (1 - parallexEffect);
    if (t > startpos + length)
        startpos += length;
    else if (t < startpos - length)
        startpos -= length;
}

void Parallaxx::Describe(ef::Describer& d) {
    d.field("cam", cam);
    d.field("parallexEffect", parallexEffect);
}
