#include "presentation/storyonce.hpp"

#include "core/prefkeys.hpp"
#include "platform/scene.hpp"
#include "platform/storage/prefstore.hpp"

void storyonce::Start() {
    if (ef::Prefs::GetInt(prefkeys::StorySeen, 0) == 1) return;
    // Seen once it has begun: a player who leaves halfway gets the title next time, with the
    // story a tap away, instead of sitting through it again.
    ef::Prefs::SetInt(prefkeys::StorySeen, 1);
    ef::Prefs::Save();
    Replay();
}

void storyonce::Replay() {
    // Gone at the end of the frame: the tap that asked for this may be on its skip button.
    if (ef::GameObject* old = shown.get()) ef::Destroy(old);
    shown = ef::SpawnChild(story, &gameObject());
}

void storyonce::Describe(ef::Describer& d) {
    d.field("story", story);
    d.action("Replay", [this] { Replay(); });
}

void storyonce::CheckData(std::vector<std::string>& problems) const {
    // Without it the opening would show neither the story nor a replay of it.
    if (!story) problems.emplace_back("story: needs the story template");
}
