#pragma once
/// The main menu's QUIT: saves what the preference store has not saved yet, then ends the run.
/// Where the run cannot end itself (the browser page) the button is not there at all.
#include "platform/script.hpp"

class QuitButton : public ef::Script {
  public:
    /// Hides its object where the front end cannot quit.
    void Start() override;
    /// Saves, then asks the engine to end the run after this frame.
    void Quit();

    void Describe(ef::Describer& d) override;
};
