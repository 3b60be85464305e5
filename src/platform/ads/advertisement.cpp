/*
 * Takes one advert at a time from a Show call to its callback. show creates a shared Pending
 * record and hands it either to simulate, which waits by posting steps to the engine, or to the
 * presenter's callback; both end in close. The static showing_ only watches that record, so
 * dropping the step or callback that owns it also ends the advert.
 */
#include "platform/ads/advertisement.hpp"

#include "platform/engine.hpp"
#include "platform/log.hpp"

namespace ef {

struct Advertisement::Pending {
    AdKind kind;
    ClosedFn onClosed;
    RewardedFn onDone;
    std::string advertiser;
    bool completed = true;
    // Makes the ending happen once: close and Reset set it, and a late step or presenter callback
    // still holding the record then does nothing.
    bool closed = false;
};

void Advertisement::HideBanner() {
    bannerVisible_ = false;
    ++stats_.bannerHides;
}

void Advertisement::ShowInterstitial() { show(AdKind::Interstitial, nullptr, nullptr); }

void Advertisement::ShowInterstitial(ClosedFn onClosed) { show(AdKind::Interstitial, std::move(onClosed), nullptr); }

void Advertisement::ShowRewarded(RewardedFn onDone) { show(AdKind::Rewarded, nullptr, std::move(onDone)); }

bool Advertisement::showing() {
    auto p = showing_.lock();
    return p && !p->closed;
}

void Advertisement::QueueOutcome(AdOutcome outcome) { queued_.push_back(std::move(outcome)); }

void Advertisement::Reset() {
    bannerVisible_ = true;
    stats_ = AdStats{};
    queued_.clear();
    simulatedFrames_ = 0;
    presenter_ = nullptr;
    if (auto p = showing_.lock()) p->closed = true;
    showing_.reset();
}

void Advertisement::show(AdKind kind, ClosedFn onClosed, RewardedFn onDone) {
    if (showing()) {
        Log::Warning("an advert is already showing; the new one is not shown");
        return;
    }
    // Counted after the refusal above, so a refused call leaves the stats alone.
    ++(kind == AdKind::Rewarded ? stats_.rewarded : stats_.interstitials);
    auto p = std::make_shared<Pending>(Pending{kind, std::move(onClosed), std::move(onDone), "SimulatedAds"});
    showing_ = p;
    if (!queued_.empty() || !presenter_) {
        AdOutcome o;
        o.frames = simulatedFrames_;
        if (!queued_.empty()) {
            o = std::move(queued_.front());
            queued_.pop_front();
        }
        p->advertiser = std::move(o.advertiser);
        p->completed = o.completed;
        simulate(std::move(p), o.frames < 0 ? 0 : o.frames);
        return;
    }
    presenter_->Present(kind, [p](bool completed) {
        // Runs before close sets the flag, so an advert already ended by Reset is not reported.
        if (personClosed_ && !p->closed) personClosed_(completed);
        p->completed = completed;
        close(p, completed, false);
    });
}

void Advertisement::simulate(std::shared_ptr<Pending> p, int framesLeft) {
    Engine* engine = Engine::Current();
    if (!engine) {  // no frames will come: nothing runs that the callback could interrupt
        close(p, p->completed, true);
        return;
    }
    engine->Post([p = std::move(p), framesLeft] {
        // With framesLeft 2, two steps post again and the third closes the advert.
        if (framesLeft == 0) close(p, p->completed, true);
        else simulate(p, framesLeft - 1);  // posted from a posted step: the next frame
    });
}

void Advertisement::close(const std::shared_ptr<Pending>& p, bool completed, bool betweenFrames) {
    if (p->closed) return;
    p->closed = true;
    // Cleared before delivery, so the callback can show the next advert without being refused.
    if (showing_.lock() == p) showing_.reset();
    auto deliver = [p, completed] {
        if (p->onDone) p->onDone(completed, p->advertiser);
        if (p->onClosed) p->onClosed(p->advertiser);
    };
    Engine* engine = Engine::Current();
    // A presenter may close in the middle of a frame, so its result waits for a posted step;
    // showing() is already false meanwhile.
    if (betweenFrames || !engine) deliver();
    else engine->Post(std::move(deliver));
}

}  // namespace ef
