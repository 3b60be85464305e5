#pragma once
/// The opening's story: typed by itself on the first start only (the preference "StorySeen"
/// remembers it, saved at once), and again from its first paragraph on each Replay. Each showing
/// is a fresh spawn of the story template as a child of this object, so its typewriter starts
/// over rather than resuming where an earlier showing stopped.
#include "platform/objectref.hpp"
#include "platform/script.hpp"
#include "platform/templateref.hpp"

class storyonce : public ef::Script {
  public:
    // --- scene data ---
    ef::TemplateRef story;  ///< the typed story with its skip button

    // --- state ---
    ef::ObjectRef shown;  ///< the showing on screen, if any

    /// Shows the story from its start, in place of any showing still on screen.
    void Replay();

    void Start() override;
    void Describe(ef::Describer& d) override;
    void CheckData(std::vector<std::string>& problems) const override;
};
