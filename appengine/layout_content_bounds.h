// The rectangle over everything placed on a canvas: its background images and what lies in its
// root space. The canvas property model keeps a canvas from shrinking below it.
#pragma once

#include <QRectF>

#include <cstdint>

// The union of the layout's background image bounds and its root space's content bounds, in
// the canvas's frame; (0, 0, 0, 0) when nothing is placed or the layout is missing. A single
// placed point counts (a rectangle of no extent there).
QRectF computeLayoutContentBounds(std::uint32_t layoutId);
