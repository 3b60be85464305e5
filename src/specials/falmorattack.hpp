#pragma once
/// Special attacks shared by sundral, miravel and duvarn: the shared four attacks with no sounds
/// of their own; the `miravel` and `duvarn` flags pick the variant routines of those heroes.
#include "platform/sharedvalues.hpp"
#include "platform/templateref.hpp"
#include "specials/fourspecialattacks.hpp"

class falmorspecialattack : public FourSpecialAttacks {
  public:
    /// Side the player faces, for placing effects: true when right.
    static inline bool right = false;

    static void ListShared(ef::SharedValues& v) { v(right); }

    bool miravel = false, duvarn = false;
    ef::TemplateRef farachat, moon;  ///< effects of miravel's third attack

    void Start() override;

    ef::Routine specialattack2miravel();
    ef::Routine specialattack3miravel();
    ef::Routine specialattack3duvarn();

  protected:
    void Attacked(int n) override;
    void DescribeOwn(ef::Describer& d) override;
};
