#include "appengine/frame_grid.h"

#include "appengine/grid_step_cache.h"

#include "zelkor_core/painting_helpers.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <vector>

namespace {

// The step lengths in whole frames that each supported rate allows, ascending.
const std::vector<int>* frameStepTable(std::uint8_t rate)
{
    static const std::vector<int> rate24{1, 2, 4, 12};
    static const std::vector<int> rate25{1, 5};
    static const std::vector<int> rate30{1, 2, 5, 10, 15};
    switch (rate) {
    case 24:
        return &rate24;
    case 25:
        return &rate25;
    case 30:
        return &rate30;
    default:
        return nullptr;
    }
}

} // namespace

double FrameGrid::step(double newScale)
{
    return GridStep::cachedStep(*this, newScale);
}

double FrameGrid::computeStep()
{
    const std::vector<int>* table = frameStepTable(framesPerSecond);
    if (!table)
        return fallback.step(scale);
    if (!GridStep::isUsableScale(scale))
        return 0.0;
    const double frameWidth = 1000.0 * scale / framesPerSecond;
    const double frames = std::ceil(scaledPixels(5.0) / frameWidth);
    const auto found = std::lower_bound(table->begin(), table->end(), frames,
                                        [](int entry, double n) { return entry < n; });
    if (found == table->end())
        return fallback.step(scale);
    return double(*found) / framesPerSecond * 1000.0;
}

void FrameGrid::setFramesPerSecond(std::uint8_t rate)
{
    framesPerSecond = rate;
    cachedStep.reset();
}

std::int64_t FrameGrid::snap(std::int64_t time) const
{
    // Beyond this the frame count would overflow; such times are no timeline positions.
    constexpr std::int64_t limit = std::numeric_limits<std::int64_t>::max() / 256;
    if (framesPerSecond == 0 || time > limit || time < -limit)
        return time;
    const std::int64_t frame =
        std::int64_t(std::trunc(double(time * framesPerSecond + 500) / 1000.0));
    return frame * 1000 / framesPerSecond;
}
