#include "platform/replay/savedrunspanel.hpp"

#include <cmath>
#include <cstdio>

#include "platform/replay/replayfile.hpp"
#include "platform/storage/atomicfile.hpp"

namespace ef {
namespace {

bool inside(Vec2 p, Vec2 center, Vec2 size) {
    return std::abs(p.x - center.x) <= size.x / 2 && std::abs(p.y - center.y) <= size.y / 2;
}

}  // namespace

void SavedRunsPanel::Open(const std::vector<std::string>& newestFirst,
                          const std::function<std::string(int)>& sceneName) {
    rows_.clear();
    open_ = true;
    float y = 180;
    for (const std::string& file : newestFirst) {
        if (static_cast<int>(rows_.size()) == kRows) break;
        Row row;
        row.file = file;
        row.center = {640, y};
        row.size = {760, 100};
        y += 105;  // touch rows apart: 100 px each, with a gap
        std::string error;
        const auto bytes = ReadFile(file);
        const auto replay = bytes ? DecodeReplay(*bytes, error) : std::nullopt;
        if (!replay) {
            row.text = "cannot be played: " + (bytes ? error : std::string("cannot be read"));
        } else {
            double seconds = 0;
            for (const ReplayFrame& f : replay->frames) seconds += f.dt;
            char length[32];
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
    if (inside(p, backCenter(), backSize())) {
        open_ = false;
        return "";
    }
    for (const Row& row : rows_)
        if (row.playable && inside(p, row.center, row.size)) {
            open_ = false;
            return row.file;
        }
    return "";
}

const DrawList& SavedRunsPanel::Render() {
    list_.Clear();
    if (!open_) return list_;
    auto item = [](DrawItem::Kind kind, Vec2 center, Vec2 size, int order) {
        DrawItem d = DrawItem::onScreen(kind, center, size);
        d.color = {1, 1, 1, 1};
        d.order = kOrder + order;
        return d;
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
    DrawItem box = item(DrawItem::Kind::Picture, {640, 360}, {1000, 680}, 1);
    box.picture = "art/ui/panel.png";
    box.border = {52, 52, 52, 52};
    list_.Add(box);
    text({640, 80}, {600, 60}, "SAVED RUNS", "title", 40, 2);
    if (rows_.empty())
        text({640, 330}, {800, 60}, "No runs yet: every level you play is kept here", "text", 26,
             2);
    for (const Row& row : rows_) {
        DrawItem b = item(DrawItem::Kind::Picture, row.center, {row.size.x, 76}, 2);
        b.picture = row.playable ? "art/ui/button.png" : "art/ui/button_red.png";
        b.border = {44, 44, 44, 44};
        b.borderScale = 0.5f;
        list_.Add(b);
        text(row.center, {row.size.x - 40, 60}, row.text, "text", 26, 3);
    }
    DrawItem back = item(DrawItem::Kind::Picture, backCenter(), {backSize().x, 76}, 2);
    back.picture = "art/ui/button_gold.png";
    back.border = {44, 44, 44, 44};
    back.borderScale = 0.5f;
    list_.Add(back);
    text(backCenter(), {backSize().x - 20, 60}, "BACK", "text", 26, 3);
    return list_;
}

}  // namespace ef
