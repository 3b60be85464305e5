#pragma once
/// The advertising service the game calls. Its callbacks never run inside a script's step:
/// they are delivered between frames, at the start of a frame before any script runs.
///
/// Headless, adverts are simulated: each one stays on screen for some frames (default 0, so it
/// closes at the start of the next frame), then a rewarded video counts as watched to its end
/// and the advertiser is "SimulatedAds". Tests and autoplay queue other outcomes. With a
/// presenter set (the desktop overlay), a person watches or closes it instead.
#include <deque>
#include <functional>
#include <memory>
#include <string>

#include "platform/ads/adpresenter.hpp"

namespace ef {

/// How a simulated advert ends.
struct AdOutcome {
    bool completed = true;  ///< rewarded only: watched to its end
    std::string advertiser = "SimulatedAds";
    int frames = 0;  ///< whole frames it stays showing, at least 0
};

/// What the game has asked of the service since the last Reset.
struct AdStats {
    int bannerHides = 0;
    int interstitials = 0;
    int rewarded = 0;
};

class Advertisement {
  public:
    using ClosedFn = std::function<void(std::string advertiser)>;
    using RewardedFn = std::function<void(bool completed, std::string advertiser)>;

    static void HideBanner();
    static void ShowInterstitial();
    static void ShowInterstitial(ClosedFn onClosed);
    static void ShowRewarded(RewardedFn onDone);

    /// True from a Show call until its advert closes. A Show while one is showing is refused
    /// with a warning and no callback.
    static bool showing();
    static bool bannerVisible() { return bannerVisible_; }
    static const AdStats& stats() { return stats_; }

    /// The next advert ends this way instead of the default (first queued, first used); queued
    /// outcomes win over the presenter.
    static void QueueOutcome(AdOutcome outcome);
    /// Frames a default simulated advert stays showing.
    static void SetSimulatedFrames(int frames) { simulatedFrames_ = frames < 0 ? 0 : frames; }
    /// nullptr goes back to simulating. The presenter must outlive its use.
    static void SetPresenter(AdPresenter* presenter) { presenter_ = presenter; }
    static AdPresenter* presenter() { return presenter_; }
    /// Hears each advert a presenter (a person) closed, as it closes: the replays keep where.
    using PersonClosedFn = std::function<void(bool completed)>;
    static void SetPersonClosedObserver(PersonClosedFn fn) { personClosed_ = std::move(fn); }

    /// Back to the start: banner shown, no queue, no presenter, nothing showing, stats zero.
    static void Reset();

  private:
    struct Pending;
    static void show(AdKind kind, ClosedFn onClosed, RewardedFn onDone);
    static void simulate(std::shared_ptr<Pending> p, int framesLeft);
    static void close(const std::shared_ptr<Pending>& p, bool completed, bool betweenFrames);

    static inline bool bannerVisible_ = true;
    static inline AdStats stats_;
    static inline std::deque<AdOutcome> queued_;
    static inline int simulatedFrames_ = 0;
    static inline AdPresenter* presenter_ = nullptr;
    static inline PersonClosedFn personClosed_;
    /// The advert on screen; its owner is the posted step or the presenter's callback, so an
    /// engine that goes away with it pending leaves nothing showing.
    static inline std::weak_ptr<Pending> showing_;
};

}  // namespace ef
