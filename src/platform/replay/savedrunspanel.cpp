/*
 * Turns a list of replay files into rows of text once, when the panel opens, and then answers
 * presses and draws from those stored rows. Open reads each listed replay until the rows are full,
 * so Render can run every frame without touching a file. Press tests the same centers and sizes
 * that Render draws at. Both depend on the open flag: a closed panel takes no press and gives an
 * empty draw list.
 */
#include "platform/replay/savedrunspanel.hpp"

#include <cstdio>

#include "platform/replay/overlaydraw.hpp"
#include "platform/replay/replayfile.hpp"

namespace ef {

void SavedRunsPanel::Open(const std::vector<std::string>& newestFirst,
                          const std::function<std::string(int)>& sceneName) {
    rows_.clear();
    open_ = true;
    float y = 180;
    for (const std::string& file : newestFirst) {
        // A file that cannot be read also gets a row, so it uses up one of the places.
        if (static_cast<int>(rows_.size()) == kRows) break;
        Row row;
        row.file = file;
        row.center = {640, y};
        row.size = {760, 100};
        // Centers fall at 180, 285, 390 and 495; the last row ends at 545, above BACK's touch
        // area, which starts at 565.
        y += 105;  // touch rows apart: 100 px each, with a gap
        std::string error;
        const auto replay = ReadReplay(file, error);
        if (!replay) {
            row.text = "cannot be played: " + error;
        } else {
            double seconds = 0;
            for (const ReplayFrame& f : replay->frames) seconds += f.dt;
            char length[32];
            // Fractions are cut off, not rounded: 125.7 s gives 125, shown as "2:05".
            std::snprintf(length, sizeof length, "%d:%02d", static_cast<int>(seconds) / 60,
                          static_cast<int>(seconds) % 60);
            const std::string scene = sceneName(replay->scene);
            row.text = (scene.empty() ? "scene " + std::to_string(replay->scene) : scene) +
                       "  \xc2\xb7  " + (replay->hero.empty() ? std::string("-") : replay->hero) +
                       "  \xc2\xb7  " + length + (replay->finished ? "" : "  \xc2\xb7  crashed");
            row.playable = true;
        }
        rows_.push_back(std::move(row));
    }
}

std::string SavedRunsPanel::Press(Vec2 p) {
    if (!open_) return "";
    // BACK returns "" just as a miss does; only open() tells the two apart.
    if (overlay::Within(p, backCenter(), backSize())) {
        open_ = false;
        return "";
    }
    for (const Row& row : rows_)
        if (row.playable && overlay::Within(p, row.center, row.size)) {
            open_ = false;
            return row.file;
        }
    return "";
}

const DrawList& SavedRunsPanel::Render() {
    list_.Clear();
    if (!open_) return list_;
    auto item = [](DrawItem::Kind kind, Vec2 center, Vec2 size, int order) {
        return overlay::Item(kind, center, size, kOrder + order);
    };
    auto text = [&](Vec2 at, Vec2 size, std::string s, const char* font, float fontSize,
                    int order) {
        DrawItem t = item(DrawItem::Kind::Text, at, size, order);
        t.text = std::move(s);
        t.font = font;
        t.fontSize = fontSize;
        t.outline = 2;
        t.outlineColor = {0.07f, 0.05f, 0.1f, 1};
        list_.Add(t);
    };
    DrawItem dim = item(DrawItem::Kind::Rect, {640, 360}, {1280, 720}, 0);
    dim.color = {0, 0, 0, 0.7f};
    list_.Add(dim);
    list_.Add(overlay::Framed("art/ui/panel.png", {640, 360}, {1000, 680}, kOrder + 1, 52, 1));
    text({640, 80}, {600, 60}, "SAVED RUNS", "title", 40, 2);
    if (rows_.empty())
        text({640, 330}, {800, 60}, "No runs yet: every level you play is kept here", "text", 26,
             2);
    for (const Row& row : rows_) {
        // Drawn 76 px high inside a 100 px touch row, so a press 12 px above or below the picture
        // still counts.
        list_.Add(overlay::Framed(row.playable ? "art/ui/button.png" : "art/ui/button_red.png",
                                  row.center, {row.size.x, 76}, kOrder + 2, 44, 0.5f));
        text(row.center, {row.size.x - 40, 60}, row.text, "text", 26, 3);
    }
    list_.Add(overlay::Framed("art/ui/button_gold.png", backCenter(), {backSize().x, 76}, kOrder + 2,
                              44, 0.5f));
    text(backCenter(), {backSize().x - 20, 60}, "BACK", "text", 26, 3);
    return list_;
}

}  // namespace ef
