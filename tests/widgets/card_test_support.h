// Shared set-up of the card tests: an application style read from a crafted palette file, a
// card palette of distinct colours, and ink probes over rendered images.
#pragma once

#include "widgets/tovik_style.h"

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QPalette>
#include <QRect>

#include <memory>

namespace card_test_support {

// Negative is pure red, so the hotspot dot can be found.
std::unique_ptr<TovikStyle> makeCardTestStyle();

// Distinct colours, the same in every group: Base black, AlternateBase purple, Highlight blue,
// Text green, HighlightedText yellow, Window dark grey, Button cyan.
QPalette cardTestPalette();

QImage blankCardImage(int width, int height);

// True when some pixel inside area differs from background.
bool hasInk(const QImage& image, const QRect& area, QColor background);

// True when some pixel inside area lies within a small distance of colour.
bool hasColour(const QImage& image, const QRect& area, QColor colour);

} // namespace card_test_support
