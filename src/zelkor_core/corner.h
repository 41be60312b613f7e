// The four corners of a rectangle, their names and their edge flags (Top 1, Left 2, Bottom 4,
// Right 8).
#pragma once

#include <QString>
#include <optional>

namespace Zelkor {

enum Corner { TopLeft = 0, TopRight = 1, BottomLeft = 2, BottomRight = 3 };

enum CornerEdge { TopEdge = 1, LeftEdge = 2, BottomEdge = 4, RightEdge = 8 };

// The translated name ("Top Left", ...); a null string for a value that is no corner.
QString cornerName(Corner corner);
// The two edges that meet in the corner; 0 for a value that is no corner.
int edgesForCorner(Corner corner);
// The corner of two meeting edges, or of a single edge (Top and Left give TopLeft, Bottom and
// Right give BottomRight); none for every other combination.
std::optional<Corner> cornerForEdges(int edges);

} // namespace Zelkor
