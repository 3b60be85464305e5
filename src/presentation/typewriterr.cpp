/*
 * Types the paragraphs as a chain of routines, one per paragraph. Start calls begin, which starts
 * TypeWriter on the current paragraph; when that routine ends, or Skip cuts it short, the index
 * advances and begin starts the next. The handle is replaced at each start, so Skip and Finished
 * act on the newest routine.
 */
#include "presentation/typewriterr.hpp"

#include "core/text16.hpp"
#include "platform/log.hpp"
#include "platform/ui/richtext.hpp"

void TypeWriterr::Start() {
    textComponent = GetComponent<ef::RichText>();
    begin();
}

void TypeWriterr::begin() {
    if (currentParagraphIndex < 0 || currentParagraphIndex >= static_cast<int>(paragraphs.size())) {
        ef::Log::Warning("TypeWriterr of " + gameObject().path() + ": no paragraph " +
                         std::to_string(currentParagraphIndex));
        return;
    }
    // Finished needs this flag: with a single paragraph, index 0 is already the last and no
    // routine runs before Start.
    begun_ = true;
    typeWriterCoroutine =
        StartRoutine(TypeWriter(paragraphs[static_cast<std::size_t>(currentParagraphIndex)]));
}

bool TypeWriterr::Finished() const {
    return begun_ && currentParagraphIndex >= static_cast<int>(paragraphs.size()) - 1 &&
           !IsRunning(typeWriterCoroutine);
}

// The text is taken by value because the routine outlives the call that started it.
ef::Routine TypeWriterr::TypeWriter(std::string text) {
    if (textComponent) textComponent->SetText("");
    const std::u16string units = ToUtf16(text);
    std::u16string shown;
    for (char16_t u : units) {
        shown += u;
        if (textComponent) textComponent->SetText(ToUtf8(shown));
        // At 20 characters per second a plain unit waits 1 / 20 = 0.05 s.
        co_await ef::WaitForSeconds{IsPunctuation(u) ? interpunctuationDelay
                                                     : 1 / charactersPerSecond};
    }
    // The last paragraph waits here too, so Finished turns true only after this pause.
    co_await ef::WaitForSeconds{interpunctuationDelay};
    if (currentParagraphIndex < static_cast<int>(paragraphs.size()) - 1) {
        ++currentParagraphIndex;
        begin();
    }
}

void TypeWriterr::Skip() {
    // Stop first: begin overwrites the handle, and the old routine would go on writing to the same
    // label.
    StopRoutine(typeWriterCoroutine);
    if (currentParagraphIndex < static_cast<int>(paragraphs.size()) - 1) {
        ++currentParagraphIndex;
        begin();
    }
}

void TypeWriterr::Describe(ef::Describer& d) {
    d.field("charactersPerSecond", charactersPerSecond);
    d.field("interpunctuationDelay", interpunctuationDelay);
    d.field("paragraphs", paragraphs);
    d.field("currentParagraphIndex", currentParagraphIndex);
    d.action("Skip", [this] { Skip(); });
}
