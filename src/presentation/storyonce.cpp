#include "presentation/storyonce.hpp"

#include "core/prefkeys.hpp"
#include "platform/scene.hpp"
#include "platform/storage/prefstore.hpp"
#include "platform/time.hpp"
#include "presentation/typewriterr.hpp"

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
    finishedAt = -1;
}

void storyonce::Update() {
    ef::GameObject* showing = shown.get();
    const TypeWriterr* typer = showing ? showing->GetInChildren<TypeWriterr>() : nullptr;
    if (!typer || !typer->Finished()) return;
    if (finishedAt < 0) finishedAt = ef::Time::time();
    if (ef::Time::time() - finishedAt >= holdSeconds) {
        ef::Destroy(showing);
        shown = {};
    }
}

void storyonce::Describe(ef::Describer& d) {
    d.field("story", story);
    d.field("holdSeconds", holdSeconds);
    d.action("Replay", [this] { Replay(); });
}

void storyonce::CheckData(std::vector<std::string>& problems) const {
    // Without it the opening would show neither the story nor a replay of it.
    if (!story) problems.emplace_back("story: needs the story template");
}
