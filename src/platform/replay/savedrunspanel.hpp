#pragma once
/// The list of the saved runs (the data folder's replays, newest first) that the front end shows
/// over the game when the menu's REPLAYS asks for it: a row per run, a touch button in the
/// menus' skin naming its scene, hero and length, and BACK. Tapping a row plays that run. It is
/// the front end's, drawn over the game and never part of it; while it shows, presses go to it.
#include <functional>
#include <string>
#include <vector>

#include "platform/math.hpp"
#include "platform/render/drawlist.hpp"

namespace ef {

class SavedRunsPanel {
  public:
    struct Row {
        std::string file;
        std::string text;  ///< "Level 1 · kaeln · 0:52", or why it cannot be played
        bool playable = false;
        Vec2 center, size;  ///< logical pixels
    };
    /// Rows shown at most: the newest runs.
    static constexpr int kRows = 4;

    /// Reads the saved runs (files, newest first) and lays out their rows; sceneName names a
    /// run's scene by its build index.
    void Open(const std::vector<std::string>& newestFirst,
              const std::function<std::string(int)>& sceneName);
    void Close() { open_ = false; }
    bool open() const { return open_; }
    const std::vector<Row>& rows() const { return rows_; }

    /// A press at this point: the run chosen (its file), "" for none; BACK closes the panel.
    std::string Press(Vec2 screen);
    static Vec2 backCenter() { return {640, 615}; }
    static Vec2 backSize() { return {240, 100}; }

    const DrawList& Render();
    static constexpr int kOrder = 90000;

  private:
    bool open_ = false;
    std::vector<Row> rows_;
    DrawList list_;
};

}  // namespace ef
