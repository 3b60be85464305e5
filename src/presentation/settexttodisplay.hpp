#pragma once
/// One text typed into the basic label of its own object, a 16-bit unit at a time.
#include <string>

#include "platform/routine.hpp"
#include "platform/script.hpp"

namespace ef {
class Text;
}

class SetTextToDisplay : public ef::Script {
  public:
    std::string textToDisplay;  ///< scene data
    float typingSpeed = 0.05f;  ///< seconds after each character
    ef::Text* displayText = nullptr;

    void Start() override;
    void Describe(ef::Describer& d) override;

  private:
    ef::Routine TypeText();
};
