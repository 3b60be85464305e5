/*
 * Draws a label by placing an item for its object and filling in the text and its style; which
 * text appears is left to the virtual shown().
 */
#include "platform/ui/textlabel.hpp"

#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"

namespace ef {

void TextLabel::Draw(DrawList& out) const {
    DrawItem item = PlaceUiItem(gameObject(), size);
    item.kind = DrawItem::Kind::Text;
    // A subclass can change what is drawn here while text() and the saved field keep the string as
    // set.
    item.text = shown();
    item.fontSize = fontSize;
    item.color = color;
    item.align = align;
    item.order = order;
    item.font = font;
    item.outline = outline;
    item.outlineColor = outlineColor;
    Button::MarkFade(gameObject(), item);
    out.Add(std::move(item));
}

void TextLabel::Describe(Describer& d) {
    d.field("text", text_);
    d.field("fontSize", fontSize);
    d.field("color", color);
    d.field("align", align);
    d.field("order", order);
    d.field("size", size);
    d.field("font", font);
    d.field("outline", outline);
    d.field("outlineColor", outlineColor);
}

}  // namespace ef
