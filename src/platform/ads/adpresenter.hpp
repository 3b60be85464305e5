#pragma once
/// Shows adverts to a person (the desktop's overlay). Without one, adverts are simulated.
#include <functional>

namespace ef {

enum class AdKind { Interstitial, Rewarded };

class AdPresenter {
public:
    virtual ~AdPresenter() = default;
    /// Starts showing an advert; calls closed once when it goes away, with completed true
    /// when it was watched to its end. Dropping closed unseen cancels the advert.
    virtual void Present(AdKind kind, std::function<void(bool completed)> closed) = 0;
};

}  // namespace ef
