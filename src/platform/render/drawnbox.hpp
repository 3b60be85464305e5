#pragma once
/// Where a draw item shows on the 1280x720 canvas: the box around what it draws, in logical
/// pixels (origin top left, y down). A figure's box is the one around its visible parts, not
/// its whole canvas, so a hero standing near a button is not taken for one under it.
#include "platform/render/drawlist.hpp"
#include "platform/ui/uirect.hpp"

namespace ef {

class Camera;

/// Screen items as they are, world items through the camera (false for a world item without
/// one, or a figure with no part showing). A turned item gives the box around it turned.
bool DrawnBox(const DrawItem& item, const Camera* camera, ScreenRect& out);

}  // namespace ef
