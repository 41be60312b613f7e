#include "appengine/time_grid.h"

#include "appengine/grid_step_cache.h"

namespace {

template <typename... Visitors> struct GridVisitor : Visitors...
{
    using Visitors::operator()...;
};
template <typename... Visitors> GridVisitor(Visitors...) -> GridVisitor<Visitors...>;

} // namespace

double TimeGrid::step(double scale)
{
    return std::visit(GridVisitor{[](std::monostate) { return 0.0; },
                                  [scale](auto& grid) { return grid.step(scale); }},
                      kind);
}

std::int64_t TimeGrid::snap(std::int64_t time, double scale)
{
    const double gridStep = step(scale);
    return gridStep == 0.0 ? time : snapToStep(time, gridStep);
}

std::int64_t TimeGrid::snapToResolution(std::int64_t time) const
{
    return std::visit(GridVisitor{[time](std::monostate) { return time; },
                                  [time](const MillisecondGrid&) { return time; },
                                  [time](const FrameGrid& grid) { return grid.snap(time); },
                                  [time](const MusicalGrid& grid) { return grid.snap(time); }},
                      kind);
}
