#pragma once
/// The adverts of a replay whose run a person watched (a window's overlay): each one stays up
/// until the frame the person closed it in, and closes the way they did (watched to its end or
/// closed early), at the same place in the frame as the overlay closed it. A run recorded
/// without a person (headless) is replayed with the service's own simulation instead.
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/ads/adpresenter.hpp"
#include "platform/enginemodule.hpp"

namespace ef {

class Engine;

class ReplayAdverts : public EngineModule, public AdPresenter {
  public:
    explicit ReplayAdverts(Engine& engine);
    ~ReplayAdverts() override;
    ReplayAdverts(const ReplayAdverts&) = delete;
    ReplayAdverts& operator=(const ReplayAdverts&) = delete;

    void Present(AdKind kind, std::function<void(bool completed)> closed) override;
    /// The frame about to run closed an advert (1: watched to its end).
    void CloseInNextFrame(const std::vector<std::uint8_t>& adverts);
    void BeginFrame() override;

  private:
    Engine& engine_;
    std::function<void(bool)> closed_;
    std::vector<std::uint8_t> due_;
};

}  // namespace ef
