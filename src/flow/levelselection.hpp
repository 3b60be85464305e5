#pragma once
/// The level buttons: element j of lvlButtons stands for build index j + 3 and is hidden when
/// that index is above "levelAt" (3 when never written, so only the first stays).
#include <vector>

#include "platform/objectref.hpp"
#include "platform/script.hpp"

class LevelSelection : public ef::Script {
public:
    std::vector<ef::ObjectRef> lvlButtons;  ///< scene data, first level first

    void Start() override;
    void Describe(ef::Describer& d) override;
};
