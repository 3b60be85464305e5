#pragma once
/// Story paragraphs typed one 16-bit unit at a time into the rich label of its own object, a
/// longer pause after punctuation and after each paragraph, then the next paragraph; Skip moves
/// on at once.
#include <string>
#include <vector>

#include "platform/routine.hpp"
#include "platform/script.hpp"

namespace ef {
class RichText;
}

class TypeWriterr : public ef::Script {
  public:
    // --- scene data ---
    float charactersPerSecond = 20;
    float interpunctuationDelay = 0.5f;  ///< seconds, after punctuation and after a paragraph
    std::vector<std::string> paragraphs;
    int currentParagraphIndex = 0;  ///< the first paragraph typed

    // --- state ---
    ef::RichText* textComponent = nullptr;
    ef::RoutineHandle typeWriterCoroutine;

    /// Stops the typing; on any paragraph but the last, the next one starts.
    void Skip();
    /// The last paragraph has been typed (or skipped): nothing more comes.
    bool Finished() const;

    void Start() override;
    void Describe(ef::Describer& d) override;

  private:
    ef::Routine TypeWriter(std::string text);
    void begin();
    bool begun_ = false;
};
