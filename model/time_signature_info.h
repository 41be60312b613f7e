// How a bar of a time signature divides into beats and eighth notes, for the musical grid drawn
// over timelines. A compound signature counts its beats in dotted quarters (6/8: two beats of
// three eighths), 7/8 has no equal beat, and every signature not named falls into its range.
#pragma once

#include "model/time_signature.h"

#include <cstdint>

struct TimeSignatureInfo
{
    std::uint8_t beatsPerBar = 4;
    // 1 when the bar divides into equal beats, 0 when it does not.
    std::uint8_t regularBeats = 1;
    std::uint8_t eighthsPerBar = 8;

    bool operator==(const TimeSignatureInfo& other) const
    {
        return beatsPerBar == other.beatsPerBar && regularBeats == other.regularBeats &&
               eighthsPerBar == other.eighthsPerBar;
    }
    bool operator!=(const TimeSignatureInfo& other) const { return !(*this == other); }
};

TimeSignatureInfo timeSignatureInfo(const TimeSignature& signature);
