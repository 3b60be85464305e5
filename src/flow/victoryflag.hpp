#pragma once
/// The victory flag: a bool that also remembers the scene load in which it was last raised. The
/// end panel is shown on a defeat too, and a continue goes back to play, so only a victory won in
/// the running level may switch that level's spawner off.
class VictoryFlag {
public:
    VictoryFlag& operator=(bool on);
    operator bool() const { return on_; }
    /// Raised since the running scene was loaded.
    bool raisedInThisScene() const;

private:
    bool on_ = false;
    int raisedAtLoad_ = -1;  ///< the scene manager's load count when raised
};
