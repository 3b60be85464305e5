#pragma once
/// The decisions of the headless player, one frame at a time: which on-screen buttons to tap or
/// hold, from what the scene shows (the hero, the enemies, the panels).
#include <optional>
#include <string>
#include <vector>

#include "platform/math.hpp"
#include "platform/objectref.hpp"

namespace ef {
class GameObject;
}

class AutoPlayer {
public:
    /// Looks at the scene and feeds this frame's taps and holds to the input.
    void Decide(float gameTime);
    /// Lets go of everything (a new scene: its buttons are new).
    void Forget();
    bool continueUsed() const { return continueUsed_; }
    /// Also walks to the drops on the floor in the lull at the end of a wave: a soak of hours
    /// would otherwise pile up every coin of the run, which no player leaves lying.
    void SetCollecting(bool on) { collecting_ = on; }
    /// Taps of special-attack buttons, and dashes begun (a window or a double tap).
    int specialsUsed() const { return specials_; }
    int dashesUsed() const { return dashes_; }
    /// Taps of healing potions on the potion bar.
    int potionsDrunk() const { return potions_; }

    /// The object names of the buttons it presses; the scene data must use them.
    static constexpr const char* kPlay = "PlayButton";
    static constexpr const char* kLevelEntry = "Level3Button";
    static constexpr const char* kLeft = "LeftButton";
    static constexpr const char* kRight = "RightButton";
    static constexpr const char* kJump = "JumpButton";
    static constexpr const char* kDashLeft = "DashLeftButton";
    static constexpr const char* kDashRight = "DashRightButton";
    static constexpr const char* kAttack = "AttackButton";
    static constexpr const char* kContinue = "ContinueButton";
    static constexpr const char* kNext = "NextButton";
    /// Below this health the hero drinks a healing potion when it holds one.
    static constexpr int kDrinkBelow = 40;
    /// Special-attack buttons of the hero in play (only its panel is active), tried in turn.
    static constexpr const char* kSpecials[] = {"Special1", "Special2", "Special3", "Special4",
                                                "Water1",   "Water2",   "Water3",   "Water4",
                                                "Water41",  "Fire1",    "Fire2",    "Fire3",
                                                "Fire4"};
    /// The double-tap dash of a hero that has one.
    static constexpr const char* kHeroDash = "DashButton";

private:
    /// Pointer ids: each held button has its own finger, as on a phone.
    enum Finger { kMove = 1, kTap = 2 };
    /// A tap: down this frame, up the next.
    bool tap(const char* button);
    bool tapAt(ef::Vec2 at);
    /// Taps a ready healing potion of the potion bar, if it holds one.
    bool drinkHealing();
    void hold(const char* button);
    void releaseHold();
    void fight(ef::GameObject& hero, float gameTime);
    /// Holds the move button towards dx (metres along x), jumping when stuck.
    void walk(float dx, const ef::Vec3& me, float gameTime);
    /// The nearest drop along x that has not been given up as out of reach; count gets how
    /// many such drops lie about.
    ef::GameObject* nearestDrop(const ef::Vec3& from, int& count);
    /// Taps the next special button that is shown and ready; false when none is.
    bool tapSpecial();

    std::string held_;       ///< button held by the move finger, or ""
    bool tapDown_ = false;   ///< the tap finger is down and lifts next frame
    ef::Vec2 tapAt_;
    bool continueUsed_ = false;
    float nextAttack_ = 0, nextDash_ = 5, nextJump_ = 3, nextMenuTap_ = 0;
    float lastX_ = 0, stuckSince_ = 0;
    float nextSpecial_ = 2;
    int specialTurn_ = 0;     ///< where the next look for a special button starts
    bool dashAgain_ = false;  ///< the first tap of a double-tap dash is made
    bool collecting_ = false;
    std::optional<float> collectingSince_;  ///< walking to drops since, with dropsLeft_ about
    int dropsLeft_ = 0;
    std::vector<ef::ObjectRef> outOfReach_;  ///< drops on a ledge or in a wall
    int specials_ = 0, dashes_ = 0, potions_ = 0;
};
