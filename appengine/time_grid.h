// The time grid of a timeline: no grid, milliseconds, video frames or musical time. The
// timescale asks it for the step at its zoom and snaps times to the step or to the finest unit
// of the kind held.
#pragma once

#include "appengine/frame_grid.h"
#include "appengine/millisecond_grid.h"
#include "appengine/musical_grid.h"

#include <cstdint>
#include <variant>

struct TimeGrid
{
    // 0 for no grid. A grid left without an alternative throws std::bad_variant_access here and
    // in the two snaps.
    double step(double scale);
    // Unchanged when the step is exactly 0, else snapToStep.
    std::int64_t snap(std::int64_t time, double scale);
    // Rounded to the kind's finest unit whatever the zoom: frames or thirty-second notes.
    std::int64_t snapToResolution(std::int64_t time) const;

    std::variant<std::monostate, MillisecondGrid, FrameGrid, MusicalGrid> kind;
};
