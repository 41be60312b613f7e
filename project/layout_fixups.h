// The layout and space fix-ups of older projects (steps 1 and 4 to 7 of fixupProject): before
// archive version 300 every plan was a layout measured in units ten times coarser than today;
// each becomes a space of its own, every space gets its Off scene, pixel-matrix references of
// spaces are repaired and open outlines are closed.
#pragma once

#include <QPolygonF>

#include <cstddef>

// Pixel-matrix ids (typed array 8 holds at most 1830 objects).
constexpr std::size_t fixupPixelMatrixIdCount = 1830;

// Appends a copy of the first point when the outline holds points and its last point differs
// from the first (under Qt's fuzzy point comparison); whether it did.
bool closeOutline(QPolygonF& outline);
