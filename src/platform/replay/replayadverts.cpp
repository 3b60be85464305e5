/*
 * Stands in as advert presenter during a replay: it keeps the close callback of the advert on show
 * and calls it as a frame begins, once a recorded close is queued.
 */
#include "platform/replay/replayadverts.hpp"

#include "platform/ads/advertisement.hpp"
#include "platform/engine.hpp"

namespace ef {

ReplayAdverts::ReplayAdverts(Engine& engine) : engine_(engine) { engine_.AddModule(this); }

ReplayAdverts::~ReplayAdverts() {
    if (Advertisement::presenter() == this) Advertisement::SetPresenter(nullptr);
    engine_.RemoveModule(this);
}

void ReplayAdverts::Present(AdKind, std::function<void(bool completed)> closed) {
    closed_ = std::move(closed);
}

void ReplayAdverts::CloseInNextFrame(const std::vector<std::uint8_t>& adverts) {
    due_.insert(due_.end(), adverts.begin(), adverts.end());
}

void ReplayAdverts::BeginFrame() {
    // The member is emptied before the call, so an advert presented from inside the callback keeps
    // its own.
    for (std::uint8_t watched : due_)
        if (auto closed = std::move(closed_)) closed_ = nullptr, closed(watched != 0);
    due_.clear();
}

}  // namespace ef
