// The four corners of a rectangle, their names and their edge flags (Top 1, Left 2, Bottom 4,
// Right 8). The corner is an 8-bit meta-type ("Zelkor::Corner"), so it travels in QVariants.
#pragma once

#include <QMetaType>
#include <QString>
#include <QVariant>

#include <cstdint>
#include <optional>

namespace Zelkor {

enum Corner : std::uint8_t { TopLeft = 0, TopRight = 1, BottomLeft = 2, BottomRight = 3 };

enum CornerEdge { TopEdge = 1, LeftEdge = 2, BottomEdge = 4, RightEdge = 8 };

// A set of CornerEdge flags as one 32-bit value (meta type "Zelkor::Edge"); a corner is the sum
// of its two edges.
enum Edge : std::uint32_t {};

// The translated name ("Top Left", ...); a null string for a value that is no corner.
QString cornerName(Corner corner);
// The two edges that meet in the corner; 0 for a value that is no corner.
int edgesForCorner(Corner corner);
// The corner of two meeting edges, or of a single edge (Top and Left give TopLeft, Bottom and
// Right give BottomRight); none for every other combination.
std::optional<Corner> cornerForEdges(int edges);

// Registers the meta-type under its name; safe to call more than once.
int registerCornerMetaType();
int registerEdgeMetaType();
// The corner a variant holds: its byte for a corner, else Qt's conversion of a number (cut to a
// byte), else TopLeft.
Corner cornerFromVariant(const QVariant& value);

} // namespace Zelkor

Q_DECLARE_TYPEINFO(Zelkor::Corner, Q_MOVABLE_TYPE);
Q_DECLARE_METATYPE(Zelkor::Corner)
Q_DECLARE_METATYPE(Zelkor::Edge)
