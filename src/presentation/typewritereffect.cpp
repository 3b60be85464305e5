/*
 * Types text into a label one 16-bit unit at a time, segment by segment. Awake takes over the
 * label's own text and empties the label. While isTyping is set, Update reveals units, and at the
 * end it schedules DisplayNextSegment, which loads the next segment and sets isTyping again.
 * Between segments, quickSkipNeeded makes Update advance without waiting out the pause.
 */
#include "presentation/typewritereffect.hpp"

#include "core/text16.hpp"
#include "platform/time.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/text.hpp"

void TypewriterEffect::Awake() {
    textComponent = GetComponent<ef::Text>();
    if (textComponent) {
        originalText = ToUtf16(textComponent->text());
        textComponent->SetText("");
    }
    if (skipButton)
        skipButton->AddListener([self = ef::Ref<TypewriterEffect>(this)] {
            if (self) self->SkipTyping();
        });
}

void TypewriterEffect::show() {
    if (textComponent)
        textComponent->SetText(
            ToUtf8(originalText.substr(0, static_cast<std::size_t>(visibleCharacters))));
}

void TypewriterEffect::Update() {
    if (isTyping) {
        elapsedTime += ef::Time::deltaTime();
        const float perCharacter = 1 / charactersPerSecond;
        if (elapsedTime >= perCharacter) {
            // The remainder is kept for the next unit: at 10 characters a second and frames of
            // 0.04 seconds, the first unit comes in the third frame, at 0.12, and 0.02 carries
            // over.
            elapsedTime -= perCharacter;
            ++visibleCharacters;
            show();
            if (visibleCharacters >= static_cast<int>(originalText.size())) {
                isTyping = false;
                Invoke("DisplayNextSegment", interpunctuationDelay);
            }
        }
    } else if (quickSkipNeeded) {
        // The skip is handled here: the pause's call would advance a second time.
        CancelInvoke();
        DisplayNextSegment();
    }
}

// Past the last segment the text becomes empty and isTyping is not set, which ends the sequence:
// with 3 segments, index 3 clears the label and nothing more is typed.
void TypewriterEffect::DisplayNextSegment() {
    ++currentSegment;
    const bool more = currentSegment >= 0 && currentSegment < static_cast<int>(segments.size());
    originalText =
        more ? ToUtf16(segments[static_cast<std::size_t>(currentSegment)]) : std::u16string();
    visibleCharacters = 0;
    if (textComponent) textComponent->SetText("");
    if (more) isTyping = true;
    // Cleared here so that one skip request advances by one segment only.
    quickSkipNeeded = false;
}

void TypewriterEffect::Describe(ef::Describer& d) {
    d.field("charactersPerSecond", charactersPerSecond);
    d.field("interpunctuationDelay", interpunctuationDelay);
    d.field("segments", segments);
    d.field("currentSegment", currentSegment);
    d.field("skipButton", skipButton);
    d.action("DisplayNextSegment", [this] { DisplayNextSegment(); });
    d.action("SkipTyping", [this] { SkipTyping(); });
}
