#pragma once
/// The `right` flags of the scripts that place their effects on the side the hero faces. The
/// player controller writes every flag listed here; a new hero's controller adds its own flag in
/// its folder's registration file, so the player controller never names it.
#include <vector>

class FacingFlags {
  public:
    /// Lists a flag; listing one twice is harmless.
    static void Add(bool& right);
    /// Writes every listed flag.
    static void Set(bool right);

  private:
    /// Made on first use: registration runs during static initialisation, possibly before a
    /// static list of this file would have been built (the browser's library builds vectors at
    /// run time, not at compile time).
    static std::vector<bool*>& flags();
};
