/*
 * An ultimate starts a timed routine that raises a flag, and each frame's update pushes the body
 * while the flag is up.
 */
#include "player/dashtwo.hpp"

#include "platform/anim/animator.hpp"
#include "platform/physics/rigidbody2d.hpp"
#include "player/dashpush.hpp"

void dashtwo::Start() {
    anim = GetComponent<ef::Animator>();
    rb = GetComponent<ef::Rigidbody2D>();
    right = true;
}

void dashtwo::Update() {
    if (startaddultiforcing) ApplyPush(rb, right, abilitydashForce);
}

// The flag goes by reference, so Update sees each change: delay 1 and duration 2 push from second
// 1 to 3.
void dashtwo::corvanulti() {
    StartRoutine(PushAfter(abilitytimebeforestartdashing, abilitytimetostopdashing,
                           startaddultiforcing));
}

void dashtwo::Describe(ef::Describer& d) {
    d.field("abilitydashForce", abilitydashForce);
    d.field("abilitytimetostopdashing", abilitytimetostopdashing);
    d.field("abilitytimebeforestartdashing", abilitytimebeforestartdashing);
    d.action("corvanulti", [this] { corvanulti(); });
}
