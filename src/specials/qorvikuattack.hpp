#pragma once
/// Special attacks of the hero qorviku: the shared four attacks, its sounds, and three routines
/// started by its attack animations that jump the hero forward.
#include "platform/sharedvalues.hpp"
#include "presentation/camerafollow.hpp"
#include "specials/fourspecialattacks.hpp"

class qorvikuspecialattack : public FourSpecialAttacks {
  public:
    /// Side the player faces, for placing effects: true when right.
    static inline bool right = false;

    static void ListShared(ef::SharedValues& v) { v(right); }

    ef::ObjectRef specialA;  ///< attack object the first routine hides at its end

    void Start() override;

    ef::Routine autoattack1();
    ef::Routine autoattack2();
    ef::Routine autoattack3();

  protected:
    void Attacked(int n) override;
    void DescribeOwn(ef::Describer& d) override;

  private:
    ef::Ref<camerafollow> follow_;
};
