// FxTimingEl<Timer>: the effect timing bound to the timer it reads, for the play elements that
// keep their own timer (the video and sequence elements with a VideoTimer). The LTP elements
// hold the bare FxTiming and read their playback's FxTimer.
#pragma once

#include "components/lx_engine/playback/fx_timing.h"
#include "components/lx_engine/playback/playback_base.h"

template <class Timer> class FxTimingEl : public FxTiming
{
public:
    explicit FxTimingEl(Timer* timer) : pTimer(timer) {}

    // FxTiming's, reporting a missing timer.
    void setFxTiming(const Lkel& element, int periodForActive, int fxOffset)
    {
        if (pTimer == nullptr)
            reportNoTimer(303);
        FxTiming::setFxTiming<Timer>(element, periodForActive, fxOffset);
    }
    void setVideoFxTiming(int period, bool reverse, bool bounce)
    {
        if (pTimer == nullptr)
            reportNoTimer(624);
        FxTiming::setVideoFxTiming(period, reverse, bounce);
    }

    // The effect position of this tick at the timer's elapsed time; 0 without a timer.
    int fxPosition()
    {
        return FxTiming::fxPosition(pTimer != nullptr ? &pTimer->elapsed : nullptr);
    }

    Timer* pTimer = nullptr;
};
