#pragma once
/// The main menu's REPLAYS: asks the front end to show the saved runs, each of which plays
/// when tapped (the window's and the page's list; headless nothing takes the request).
#include "platform/script.hpp"

class SavedRunsButton : public ef::Script {
  public:
    void Show();
    void Describe(ef::Describer& d) override;
};
