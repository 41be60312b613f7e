// The plan of the project that writeMainWindowImage opened, once filled with nested spaces,
// fixtures of its fixture types, scenes and a station: plan-fitted.png (zoomed to fit),
// plan-100.png (at 100 percent), plan-simulation.png (fitted, in simulation), plan-selection.png
// (the hall's fixtures selected), plan-band.png (a rubber band mid-drag) and plan-filter.png (the
// canvas filter's popover open), plan-space-handles.png (a space's edit handles),
// plan-corner-drag.png (a corner mid-drag), plan-order.png (the fixture order overlay),
// fixture-order.png (its page and topology popover), properties-fixture.png (two fixtures selected,
// the panel showing their form), fixture-painter.png (a fixture type's ghost over a space),
// scene-painter.png and station-painter.png (a scene's and a device's ghost over a space),
// fixture-move.png (two fixtures dragged within their space, dimmed under their ghosts),
// pixel-grid.png (the hall's pixel grid being edited) and array-tool.png (a turned grid of fixtures
// being laid out).
#pragma once

class QString;
class TovikApp;

bool writePlanImages(TovikApp& app, const QString& folder);
