#pragma once
// An engine with the advertising service back at its start, before and after each test.
#include "platform/ads/advertisement.hpp"
#include "support/enginefixture.hpp"

class AdsFixture : public EngineFixture {
protected:
    AdsFixture() { ef::Advertisement::Reset(); }
    ~AdsFixture() override { ef::Advertisement::Reset(); }
};
