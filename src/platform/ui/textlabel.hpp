#pragma once
/// What the two kinds of text label share: the text, its size, colour and alignment. On the
/// menus labels are working values (wallets are parsed back from them), so text() is exactly
/// what was set.
#include <string>

#include "platform/script.hpp"

namespace ef {

class TextLabel : public Script {
  public:
    const std::string& text() const { return text_; }
    void SetText(std::string t) { text_ = std::move(t); }

    float fontSize = 24;  ///< logical pixels; in the world, pixels at the camera's default zoom
    Color color;
    int align = 0;  ///< -1 left, 0 centre, 1 right
    int order = 10;
    Vec2 size{2, 0.6f};   ///< metres, when in the world
    std::string font;     ///< "" plain, "title", "text" or "numbers"
    float outline = 0;    ///< logical pixels of dark edge around the letters (readable on any ground)
    Color outlineColor{0, 0, 0, 1};

    void Draw(DrawList& out) const override;
    void Describe(Describer& d) override;

  protected:
    /// The text as drawn.
    virtual std::string shown() const { return text_; }

  private:
    std::string text_;
};

}  // namespace ef
