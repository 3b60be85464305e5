#pragma once
/// The opening's story: typed by itself on the first start only (the preference "StorySeen"
/// remembers it, saved at once), and again from its first paragraph on each Replay. Each showing
/// is a fresh spawn of the story template as a child of this object, so its typewriter starts
/// over rather than resuming where an earlier showing stopped. A showing typed to its end (or
/// skipped past its last paragraph) stays holdSeconds, then goes, with its skip button, leaving
/// the title.
#include "platform/objectref.hpp"
#include "platform/script.hpp"
#include "platform/templateref.hpp"

class storyonce : public ef::Script {
  public:
    // --- scene data ---
    ef::TemplateRef story;  ///< the typed story with its skip button
    float holdSeconds = 2;  ///< game seconds the finished story stays

    // --- state ---
    ef::ObjectRef shown;  ///< the showing on screen, if any
    float finishedAt = -1;  ///< game time the showing's typing finished, or -1

    /// Shows the story from its start, in place of any showing still on screen.
    void Replay();

    void Start() override;
    void Update() override;
    void Describe(ef::Describer& d) override;
    void CheckData(std::vector<std::string>& problems) const override;
};
