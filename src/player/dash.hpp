#pragma once
/// The double-tap dash and the ultimate pushes.
#include "platform/script.hpp"

class dash : public ef::Script {
public:
    /// Push direction: true while the player faces right.
    static inline bool right = false;

    static void ResetShared() { right = false; }

    /// Pushes go right until the controller first walks left.
    void Start() override { right = true; }
};
