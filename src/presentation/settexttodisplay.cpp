/*
 * Empties the label at start, then runs a routine that adds one unit, shows the text so far and
 * waits before the next.
 */
#include "presentation/settexttodisplay.hpp"

#include "core/text16.hpp"
#include "platform/ui/text.hpp"

void SetTextToDisplay::Start() {
    displayText = GetComponent<ef::Text>();
    if (displayText) displayText->SetText("");
    StartRoutine(TypeText());
}

ef::Routine SetTextToDisplay::TypeText() {
    const std::u16string units = ToUtf16(textToDisplay);
    std::u16string shown;
    // A character outside the basic plane is two units long and so takes two steps.
    for (char16_t u : units) {
        shown += u;
        if (displayText) displayText->SetText(ToUtf8(shown));
        co_await ef::WaitForSeconds{typingSpeed};
    }
}

void SetTextToDisplay::Describe(ef::Describer& d) {
    d.field("textToDisplay", textToDisplay);
    d.field("typingSpeed", typingSpeed);
}
