#pragma once
/// The continue offer's time left, in whole seconds rounded up ("5 s left"), on the text of its
/// own object. The offer runs down a fixed amount a frame, so its length follows the frame rate:
/// the seconds are the frames left at the frame time of late (an eased mean of real frame times,
/// as a pause does not stop the offer).
#include "platform/script.hpp"

class ContinueTimeLeft : public ef::Script {
  public:
    /// Whole seconds left of an offer at gauge, at frameSeconds a frame, rounded up.
    static int SecondsLeft(float gauge, float frameSeconds);

    void OnEnable() override;
    void Update() override;

  private:
    float frameSeconds_ = 0;  ///< 0: no frame seen since the offer came up
};
