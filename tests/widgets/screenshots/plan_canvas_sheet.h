// Canvas views for looking at the canvas kit: a line grid with rulers, a dot grid with the
// minimap, and a rubber band half way through a drag.
#pragma once

#include <QString>

// Renders canvas_lines.png, canvas_dots.png and canvas_band.png into the folder; false when a
// page could not be shown or written.
bool renderPlanCanvasPages(const QString& folder);
