#pragma once
/// Segments typed at most one 16-bit unit per frame into the basic label of its own object. The
/// first segment starts at the player's first skip; each later one follows the last after a
/// pause, or at once on a skip pressed once a segment is typed.
#include <string>
#include <vector>

#include "platform/objectref.hpp"
#include "platform/script.hpp"

namespace ef {
class Button;
class Text;
}  // namespace ef

class TypewriterEffect : public ef::Script {
  public:
    // --- scene data ---
    float charactersPerSecond = 20;
    float interpunctuationDelay = 0.5f;  ///< seconds between a typed segment and the next
    std::vector<std::string> segments;
    int currentSegment = 0;  ///< the segment last started; the first skip starts the one after
    ef::Ref<ef::Button> skipButton;

    // --- state ---
    ef::Text* textComponent = nullptr;
    std::u16string originalText;
    int visibleCharacters = 0;
    float elapsedTime = 0;
    bool isTyping = false;
    bool quickSkipNeeded = false;

    void SkipTyping() { quickSkipNeeded = true; }
    void DisplayNextSegment();

    void Awake() override;
    void Update() override;
    void Describe(ef::Describer& d) override;

  private:
    void show();
};
