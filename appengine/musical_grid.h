// The musical grid of the timeline: at a tempo and a time signature its steps are subdivisions
// of an eighth note (down to a thirty-second) when the eighth is wide, else whole eighths, beats,
// bars and doubled bars, the shortest at least 10 px wide. Tempo 0 means no musical grid.
#pragma once

#include "model/time_signature.h"
#include "model/time_signature_info.h"

#include <cstdint>
#include <optional>

struct MusicalGrid
{
    double step(double scale);
    // The step for the stored scale, computed afresh; 0 at tempo 0.
    double computeStep() const;
    // Store the value and empty the cache, also for an equal value.
    void setTempo(std::uint16_t beatsPerMinute);
    void setTimeSignature(const TimeSignature& signature);
    // The time of the nearest thirty-second note; unchanged at tempo 0.
    std::int64_t snap(std::int64_t time) const;

    std::uint16_t tempo = 120;
    TimeSignature timeSignature{4, 4};
    double scale = 0.0;
    std::optional<double> cachedStep;
};

// The number of eighths in a coarse musical step: the first of 1, the eighths of one beat (when
// the bar has regular beats), the eighths of a bar, then twice the previous again and again,
// whose width is at least minWidth pixels.
std::uint64_t stepMultiplier(const TimeSignatureInfo& grouping, std::uint32_t minWidth,
                             double unitWidth);
