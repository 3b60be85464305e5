#pragma once
/// Special attacks of the hero grothan: the shared four attacks, its sounds, a forward dash with
/// its attack object shown (attack 2) and a timed double slash (attack 4).
#include "platform/sharedvalues.hpp"
#include "presentation/camerafollow.hpp"
#include "specials/fourspecialattacks.hpp"

class grothanspecialattacks : public FourSpecialAttacks {
  public:
    /// Side the player faces, for placing effects: true when right.
    static inline bool right = false;

    static void ListShared(ef::SharedValues& v) { v(right); }

    ef::ObjectRef specialA;  ///< attack object shown during the second attack's dash

    void Start() override;

    ef::Routine autoattack2();
    ef::Routine autoattack4();

  protected:
    void Attacked(int n) override;
    void DescribeOwn(ef::Describer& d) override;

  private:
    ef::Ref<camerafollow> follow_;
};
