// FxTimingEl<Timer>: the effect timing of the play elements that run effects (the LTP elements
// with the playback's FxTimer, the video and sequence elements with a VideoTimer). It turns the
// timer's elapsed time into an effect position 0 to 0xFFFF per cycle, with period and phase, a
// partial active part at the start or end of the period, a number of shots, reverse and
// bounce. The lookup function is chosen once from the look element's settings, so the
// per-tick lookup has no branches on them.
#pragma once

#include "components/lx_engine/playback/fixed_point.h"
#include "components/lx_engine/playback/playback_base.h"

#include <cstdint>

class Lkel;

template <class Timer> class FxTimingEl
{
public:
    using Lookup = int (*)(FxTimingEl*);

    explicit FxTimingEl(Timer* timer) : pTimer(timer) {}

    // From a look element: period, phase less the look's effect offset, active part of
    // periodForActive, shots, style, direction and the lookup.
    void setFxTiming(const Lkel& element, int periodForActive, int fxOffset);
    // A plain cycle of the given period for video and sequence elements.
    void setVideoFxTiming(int period, bool reverse, bool bounce);

    // P1 partial active part, P2 active at the end of the period, P3 shots, P4 reverse,
    // P5 bounce, P6 count passes.
    template <bool P1, bool P2, bool P3, bool P4, bool P5, bool P6>
    static int fxLookup(FxTimingEl* timing);

    // The effect position of this tick (0 to 0x10000). Inline for a plain cycle (no active
    // part, shots, reverse or bounce), which most effects run.
    int fxPosition()
    {
        return lookup == &FxTimingEl::fxLookup<false, false, false, false, false, false>
                   ? cyclePosition()
                   : lookup(this);
    }
    // The position in the cycle from the timer's elapsed time, period and phase; 0 without a
    // timer. Times before the start are negative: scaled by a product, as no negative number may
    // be shifted left.
    std::int64_t cyclePosition() const
    {
        if (pTimer == nullptr)
            return 0;
        return ((std::int64_t(pTimer->elapsed) + offset) * 0x10000 / period) & 0xFFFF;
    }

    std::int32_t getFxPeriod() const { return period; }
    std::int32_t getFxOffset() const { return offset; }
    // The active part of the period in centisecs.
    std::int32_t getFxActive() const { return std::int32_t(scaleFixed(period, activeFraction)); }
    std::uint8_t getFxNshots() const { return shotsLeft; }
    std::uint16_t getFxStyle() const { return style; }
    // Every field equal: the same lookup, timer, period, phase, active part, shots and style.
    bool sameTiming(const FxTimingEl& other) const
    {
        return lookup == other.lookup && pTimer == other.pTimer && period == other.period &&
               offset == other.offset && activeFraction == other.activeFraction &&
               lastHalf == other.lastHalf && shotsLeft == other.shotsLeft &&
               direction == other.direction && style == other.style;
    }

    Lookup lookup = &FxTimingEl::fxLookup<false, false, false, false, false, false>;
    Timer* pTimer = nullptr;
    std::int32_t period = 1;
    std::int32_t offset = 0;
    std::int32_t activeFraction = 0x10000;
    std::uint16_t lastHalf = 0;
    std::uint8_t shotsLeft = 0;
    // Bounce: 1 while running backwards; text elements: the count of completed cycles.
    std::uint8_t direction = 0;
    std::uint16_t style = 0;

private:
    // setFxTiming without the kept result.
    void computeFxTiming(const Lkel& element, int periodForActive, int fxOffset);
};

extern template class FxTimingEl<FxTimer>;
extern template class FxTimingEl<VideoTimer>;
extern template int
FxTimingEl<FxTimer>::fxLookup<false, false, false, false, false, false>(FxTimingEl*);
extern template int
FxTimingEl<VideoTimer>::fxLookup<false, false, false, false, false, false>(FxTimingEl*);
