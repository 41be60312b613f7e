// Brushes and colours for status marks and colour displays.
#pragma once

#include <QBrush>
#include <QColor>

class QStyle;

// A texture of 2n × 2n logical pixels with diagonal stripes: in second on a first background when
// second is valid, else in first on transparent. No brush when n or pixelRatio is not positive.
QBrush hatchBrush(int n, const QColor& first, const QColor& second, double pixelRatio);

// Kind 1: solid Positive; 2: Positive stripes on AlternateBase; 3: Text stripes on
// AlternateBase; any other kind: no brush.
QBrush statusBrush(const QStyle* style, int kind, double pixelRatio);

// The colour to show for a stored colour: fully transparent black shows as the palette's
// AlternateBase; every other colour (also an invalid one) as itself.
QColor displayColour(const QColor& colour);
