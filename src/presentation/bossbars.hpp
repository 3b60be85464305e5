#pragma once
/// The bosses' bars at the top of the screen: each frame the living bosses (enemies marked boss),
/// oldest first, fill the bar slots in order, each with the boss's name and its health over its
/// starting health; a slot with no boss left for it is hidden. When a boss comes back from one of
/// its staged fake deaths (its next phase) its bar flashes with "PHASE n" across it, the boss's
/// figure flashes and "boss1spawn" plays. Drawing and sound only: it reads the bosses and never
/// writes to their play.
#include <string>
#include <vector>

#include "platform/objectref.hpp"
#include "platform/script.hpp"

class Enemy;

class bossbars : public ef::Script {
  public:
    // --- scene data ---
    /// The bar slots, top first; each has a "Name" text and a "Fill" picture among its children.
    std::vector<ef::ObjectRef> bars;

    /// The living bosses in the order they came, as many as there are slots at most.
    std::vector<const Enemy*> LivingBosses() const;
    /// The name a boss's bar shows: its display name, else its object's name.
    static std::string ShownName(const Enemy& boss);

    /// Staged fake deaths a boss still has before its true one (a first-stage revival, rellik's
    /// revival, morwath's two stages): each one fewer is its next phase.
    static int StagesLeft(const Enemy& boss);
    /// Seconds a phase's cue shows.
    static constexpr float kCueSeconds = 1.6f;
    /// The phase a boss is in (1 before any stage passed) while its cue shows; 0 otherwise.
    int CuedPhase(const Enemy& boss) const;

    void Update() override;
    void Draw(ef::DrawList& out) const override;
    void Describe(ef::Describer& d) override;
    void CheckData(std::vector<std::string>& problems) const override;

  private:
    /// What the bars remember of a boss they have shown.
    struct Seen {
        ef::ObjectRef boss;
        int stagesAtFirst = 0, stagesLeft = 0;
        float cueLeft = 0;  ///< seconds of game time
    };
    const Seen* seen(const Enemy& boss) const;
    void follow(const std::vector<const Enemy*>& bosses);

    std::vector<Seen> seen_;
    std::vector<ef::ObjectRef> shown_;  ///< this frame's boss of each shown slot, in slot order
};
