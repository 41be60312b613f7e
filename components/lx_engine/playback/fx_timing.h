// FxTiming: the effect timing of the play elements that run effects, without the timer it reads.
// It turns a timer's elapsed time into an effect position 0 to 0xFFFF per cycle, with period and
// phase, a partial active part at the start or end of the period, a number of shots, reverse and
// bounce. The lookup is chosen once from the look element's settings, so the per-tick lookup has
// no branches on them; it is kept as a one-byte index into the table of lookup functions.
//
// The LTP elements hold it as it stands and read their playback's effect timer; the video and
// sequence elements hold it bound to their timer (FxTimingEl). Four-byte aligned, 20 bytes, its
// last byte free for the fields of a derived class: an 8-bit LTP element fits one cache line.
#pragma once

#include "components/lx_engine/playback/fixed_point.h"

#include <array>
#include <cstdint>

class Lkel;

class FxTiming
{
public:
    // The lookup functions: the timing and the timer's elapsed time (nullptr: no timer).
    using Lookup = int (*)(FxTiming&, const std::int32_t* elapsed);

    // From a look element: period, phase less the look's effect offset, active part of
    // periodForActive, shots, style, direction and the lookup. Timer: the kind of timer the
    // timing is read with (FxTimer or VideoTimer); each kind keeps its own last result.
    template <class Timer> void setFxTiming(const Lkel& element, int periodForActive, int fxOffset);
    // A plain cycle of the given period for video and sequence elements.
    void setVideoFxTiming(int period, bool reverse, bool bounce);

    // The effect position of this tick (0 to 0x10000) at the timer's elapsed time (nullptr: no
    // timer). Inline for a plain cycle (no active part, shots, reverse or bounce), which most
    // effects run.
    int fxPosition(const std::int32_t* elapsed)
    {
        return lookup == plainCycle ? int(cyclePosition(elapsed)) : lookups[lookup](*this, elapsed);
    }
    // The position in the cycle from the elapsed time, period and phase; 0 without a timer.
    // Times before the start are negative: scaled by a product, as no negative number may be
    // shifted left.
    std::int64_t cyclePosition(const std::int32_t* elapsed) const
    {
        if (elapsed == nullptr)
            return 0;
        return ((std::int64_t(*elapsed) + offset) * 0x10000 / period) & 0xFFFF;
    }

    std::int32_t getFxPeriod() const { return period; }
    std::int32_t getFxOffset() const { return offset; }
    // The active part of the period in centisecs.
    std::int32_t getFxActive() const { return std::int32_t(scaleFixed(period, activeFraction)); }
    std::uint8_t getFxNshots() const { return shotsLeft; }
    std::uint16_t getFxStyle() const { return style; }
    // Every field equal: the same lookup, period, phase, active part, shots and style.
    bool sameTiming(const FxTiming& other) const
    {
        return lookup == other.lookup && period == other.period && offset == other.offset &&
               activeFraction == other.activeFraction && lastHalf == other.lastHalf &&
               shotsLeft == other.shotsLeft && direction == other.direction && style == other.style;
    }

    std::int32_t period = 1;
    std::int32_t offset = 0;
    std::int32_t activeFraction = 0x10000;
    std::uint16_t lastHalf = 0;
    std::uint8_t shotsLeft = 0;
    // Bounce: 1 while running backwards; text elements: the count of completed cycles.
    std::uint8_t direction = 0;
    std::uint16_t style = 0;
    // The lookup function's index in `lookups`: bit 5 P1 ... bit 0 P6 of fxLookup.
    std::uint8_t lookup = plainCycle;

protected:
    // The report of a bound timing without its timer, from the given source line.
    static void reportNoTimer(unsigned line);

private:
    static constexpr std::uint8_t plainCycle = 0;

    // P1 partial active part, P2 active at the end of the period, P3 shots, P4 reverse,
    // P5 bounce, P6 count passes.
    template <bool P1, bool P2, bool P3, bool P4, bool P5, bool P6>
    static int fxLookup(FxTiming& timing, const std::int32_t* elapsed);
    // The index of fxLookup<P1, ..., P6> in `lookups`.
    static constexpr std::uint8_t lookupIndex(bool p1, bool p2, bool p3, bool p4, bool p5, bool p6)
    {
        return std::uint8_t((p1 ? 32 : 0) | (p2 ? 16 : 0) | (p3 ? 8 : 0) | (p4 ? 4 : 0) |
                            (p5 ? 2 : 0) | (p6 ? 1 : 0));
    }
    // Makes `lookups` from the index sequence 0 to 63.
    template <class Indices> struct LookupTable;

    static const std::array<Lookup, 64> lookups;

    // setFxTiming without the kept result.
    void computeFxTiming(const Lkel& element, int periodForActive, int fxOffset);
};
