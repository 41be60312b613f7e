#include "appengine/musical_grid.h"

#include "appengine/grid_step_cache.h"

#include "zelkor_core/painting_helpers.h"

#include <cmath>

double MusicalGrid::step(double newScale)
{
    return GridStep::cachedStep(*this, newScale);
}

double MusicalGrid::computeStep() const
{
    if (tempo == 0 || !GridStep::isUsableScale(scale))
        return 0.0;
    const double eighth = 30000.0 / tempo;
    const double width = scale * eighth;
    const double minWidth = scaledPixels(10.0);
    if (width < minWidth)
        return eighth * double(stepMultiplier(timeSignatureInfo(timeSignature),
                                              std::uint32_t(minWidth), width));
    // A subdivision only when it is at least 10 px wide and 10 ms long.
    constexpr double shortest = 10.0;
    if (width * 0.5 < minWidth || eighth * 0.5 < shortest)
        return eighth;
    if (width * 0.25 < minWidth || eighth * 0.25 < shortest)
        return eighth / 2.0;
    return eighth / 4.0;
}

void MusicalGrid::setTempo(std::uint16_t beatsPerMinute)
{
    tempo = beatsPerMinute;
    cachedStep.reset();
}

void MusicalGrid::setTimeSignature(const TimeSignature& signature)
{
    timeSignature = signature;
    cachedStep.reset();
}

std::int64_t MusicalGrid::snap(std::int64_t time) const
{
    if (tempo == 0)
        return time;
    return snapToStep(time, 30000.0 / tempo * 0.25);
}

std::uint64_t stepMultiplier(const TimeSignatureInfo& grouping, std::uint32_t minWidth,
                             double unitWidth)
{
    const auto wideEnough = [&](std::uint64_t candidate) {
        return double(candidate) * unitWidth >= double(minWidth);
    };
    if (wideEnough(1))
        return 1;
    if (grouping.regularBeats && grouping.beatsPerBar > 0) {
        const std::uint64_t beat = grouping.eighthsPerBar / grouping.beatsPerBar;
        if (wideEnough(beat))
            return beat;
    }
    std::uint64_t candidate = grouping.eighthsPerBar;
    // A width that no candidate reaches (0 or not a number) ends at the largest doubling.
    for (int doubling = 0; doubling < 63 && candidate > 0; ++doubling) {
        if (wideEnough(candidate))
            return candidate;
        candidate *= 2;
    }
    return candidate > 0 ? candidate : 1;
}
