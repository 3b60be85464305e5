#include "potions/potioneffect.hpp"

#include <algorithm>
#include <cmath>

#include "platform/time.hpp"

namespace {
std::vector<const PotionEffect*>& runningEffects() {
    static std::vector<const PotionEffect*> list;
    return list;
}
}  // namespace

PotionEffect::PotionEffect(int potionId, float seconds)
    : potionId_(potionId), endTime_(ef::Time::time() + seconds) {
    runningEffects().push_back(this);
}

PotionEffect::~PotionEffect() {
    auto& list = runningEffects();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

int PotionEffect::secondsLeft() const {
    // A hair under a whole second still reads as that second, as a countdown does.
    return std::max(0, static_cast<int>(std::ceil(endTime_ - ef::Time::time() - 1e-4)));
}

const std::vector<const PotionEffect*>& PotionEffect::running() { return runningEffects(); }
