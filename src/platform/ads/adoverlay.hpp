#pragma once
/// The desktop's way of showing an advert: a dark full-screen panel with the seconds left and a
/// close button in the top right corner. A rewarded video counts as watched when its countdown
/// runs out; closing it earlier does not. The countdown runs in real time, so pausing the game
/// does not hold it.
///
/// Making one adds it to the engine's modules and makes it the advert presenter; destroying it
/// undoes both (an advert still showing is dropped without its callback).
#include <functional>

#include "platform/ads/adpresenter.hpp"
#include "platform/enginemodule.hpp"
#include "platform/math.hpp"
#include "platform/render/drawlist.hpp"

namespace ef {

class Engine;

class AdOverlay : public EngineModule, public AdPresenter {
  public:
    /// Seconds each kind stays up unless closed.
    explicit AdOverlay(Engine& engine, float rewardedSeconds = 5, float interstitialSeconds = 3);
    ~AdOverlay() override;
    AdOverlay(const AdOverlay&) = delete;
    AdOverlay& operator=(const AdOverlay&) = delete;

    void Present(AdKind kind, std::function<void(bool completed)> closed) override;
    void PointerDown(Vec2 screen) override;
    /// Counts down and reads taps on the close button.
    void BeginFrame() override;
    void Render() override;

    /// What to draw over the frame (screen space); empty while no advert shows.
    const DrawList& list() const { return list_; }
    bool active() const { return static_cast<bool>(closed_); }
    /// Close button centre and size, logical pixels: 9 mm on a phone whose screen shows the
    /// canvas 412 CSS px high.
    static constexpr Vec2 kCloseCenter{1210, 70};
    static constexpr Vec2 kCloseSize{100, 100};
    /// Drawn above everything the game draws.
    static constexpr int kOrder = 100000;

  private:
    bool closeButtonHeld() const;
    static bool onClose(Vec2 screen);
    void finish(bool completed);

    Engine& engine_;
    float rewardedSeconds_, interstitialSeconds_;
    AdKind kind_ = AdKind::Interstitial;
    float left_ = 0;
    bool heldBefore_ = false;
    bool tappedClose_ = false;  ///< a pointer went down on the close button since the last frame
    std::function<void(bool)> closed_;
    DrawList list_;
};

}  // namespace ef
