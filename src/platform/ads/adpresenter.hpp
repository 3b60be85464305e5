#pragma once
/// Shows adverts to a person (the desktop's overlay). Without one, adverts are simulated.
#include <functional>

#include "platform/math.hpp"

namespace ef {

enum class AdKind { Interstitial, Rewarded };

class AdPresenter {
  public:
    virtual ~AdPresenter() = default;
    /// Starts showing an advert; calls closed once when it goes away, with completed true
    /// when it was watched to its end. Dropping closed unseen cancels the advert.
    virtual void Present(AdKind kind, std::function<void(bool completed)> closed) = 0;
    /// A pointer went down while the advert shows (screen, logical pixels). A tap may go down
    /// and up again between two frames, so looking at held pointers alone would miss it.
    virtual void PointerDown(Vec2 /*screen*/) {}
};

}  // namespace ef
