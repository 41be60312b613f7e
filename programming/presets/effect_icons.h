// The thumbnail painters the effect modules share: a colour as the icons paint it, a two-colour
// pattern along a contour (Burst, Wave and their 2D forms), a row of step colours (Chase) and
// the hue wheel of a rainbow. Main thread only.
#pragma once

#include "zelkor_core/rgb_data.h"

#include <QColor>
#include <QLinearGradient>
#include <QPixmap>

#include <cstdint>
#include <vector>

class ContourParameters;
class QPainter;

namespace PresetTemplates {

// The colour with 16-bit components (each byte x 257, alpha from the alpha byte); invalid when
// any of red, green, blue or alpha is not set.
QColor iconColour(const RGBData& colour);

// Each pixel mixes base and top by its contour position shaped by the effect shape. A
// transparent colour shows a checkerboard through the other colour fading out.
void paintTwoColourIcon(const RGBData& base, const RGBData& top, const ContourParameters& contour,
                        std::uint16_t shape, QPainter& painter, int width, int height);
// Vertical bands of the steps, reversed for step order 1 and there and back for order 2; at most
// one band per pixel column.
void paintStepsIcon(const std::vector<RGBData>& steps, std::uint8_t stepOrder, QPainter& painter,
                    int width, int height);
// A horizontal gradient over the object's bounds: the start colour, then six steps of a sixth of
// the hue circle (backwards when asked) at the start colour's saturation and value.
QLinearGradient rainbowGradient(const RGBData& start, bool backwards);
// A transparent icon of the size painted by `paintTwoColourIcon`; null for an empty size.
QPixmap twoColourIcon(const RGBData& base, const RGBData& top, const ContourParameters& contour,
                      std::uint16_t shape, int width, int height);
// The contour of the one-dimensional two-colour icons (Burst, Wave): one sawtooth ramp from top to
// bottom (linear, angle 90, offset 0, repeat count 1.0).
ContourParameters topToBottomIconContour();

} // namespace PresetTemplates
