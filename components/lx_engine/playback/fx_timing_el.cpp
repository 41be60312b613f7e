#include "components/lx_engine/playback/fx_timing_el.h"

#include "model/programming/lkel.h"

#include "zelkor_core/assertions.h"

#include <optional>

namespace {

constexpr std::int32_t fullCycle = 0x10000;

// The lookups setFxTiming chooses from: P1-P3 free, (P4, P5, P6) one of five forms.
template <class Timer, bool P1, bool P2, bool P3>
typename FxTimingEl<Timer>::Lookup fxLookupForm(bool reverse, bool bounce, bool passes)
{
    using El = FxTimingEl<Timer>;
    if (passes)
        return reverse ? &El::template fxLookup<P1, P2, P3, true, false, true>
                       : &El::template fxLookup<P1, P2, P3, false, false, true>;
    if (bounce)
        return &El::template fxLookup<P1, P2, P3, false, true, false>;
    return reverse ? &El::template fxLookup<P1, P2, P3, true, false, false>
                   : &El::template fxLookup<P1, P2, P3, false, false, false>;
}

template <class Timer>
typename FxTimingEl<Timer>::Lookup chooseFxLookup(bool p1, bool p2, bool p3, bool reverse,
                                                  bool bounce, bool passes)
{
    const int key = (p1 ? 4 : 0) | (p2 ? 2 : 0) | (p3 ? 1 : 0);
    switch (key) {
    case 0:
        return fxLookupForm<Timer, false, false, false>(reverse, bounce, passes);
    case 1:
        return fxLookupForm<Timer, false, false, true>(reverse, bounce, passes);
    case 2:
        return fxLookupForm<Timer, false, true, false>(reverse, bounce, passes);
    case 3:
        return fxLookupForm<Timer, false, true, true>(reverse, bounce, passes);
    case 4:
        return fxLookupForm<Timer, true, false, false>(reverse, bounce, passes);
    case 5:
        return fxLookupForm<Timer, true, false, true>(reverse, bounce, passes);
    case 6:
        return fxLookupForm<Timer, true, true, false>(reverse, bounce, passes);
    default:
        return fxLookupForm<Timer, true, true, true>(reverse, bounce, passes);
    }
}

} // namespace

template <class Timer>
void FxTimingEl<Timer>::setFxTiming(const Lkel& element, int periodForActive, int fxOffset)
{
    if (pTimer == nullptr)
        reportError("Assert: 'pTimer' is FALSE", 303, "playback/playel");
    // The timing follows from the element's effect and data words, its kind and effect style
    // and the two arguments alone. A look's elements mostly share them (a cue sets one effect on
    // many channels, and a looping timeline adds the same look again), so the last result is kept
    // for the next element with the same inputs.
    struct Inputs
    {
        std::uint32_t effect;
        std::uint32_t data;
        // The kind and the effect style of the element word.
        std::uint32_t kindAndStyle;
        int periodForActive;
        int fxOffset;
        bool operator==(const Inputs& other) const
        {
            return effect == other.effect && data == other.data &&
                   kindAndStyle == other.kindAndStyle && periodForActive == other.periodForActive &&
                   fxOffset == other.fxOffset;
        }
    };
    struct Timing
    {
        Inputs inputs;
        std::int32_t period;
        std::int32_t offset;
        std::int32_t activeFraction;
        std::uint8_t shotsLeft;
        std::uint8_t direction;
        std::uint16_t style;
        Lookup lookup;
    };
    // One per thread: engines on several threads (tests) never share it.
    thread_local std::optional<Timing> last;
    const Inputs inputs{element.effectWord(), element.getData(),
                        std::uint32_t(element.elementWord() >> 40) & 0xFF, periodForActive,
                        fxOffset};
    if (last && last->inputs == inputs) {
        period = last->period;
        offset = last->offset;
        activeFraction = last->activeFraction;
        shotsLeft = last->shotsLeft;
        direction = last->direction;
        style = last->style;
        lookup = last->lookup;
        return;
    }
    computeFxTiming(element, periodForActive, fxOffset);
    last = Timing{inputs, period, offset, activeFraction, shotsLeft, direction, style, lookup};
}

template <class Timer>
void FxTimingEl<Timer>::computeFxTiming(const Lkel& element, int periodForActive, int fxOffset)
{
    period = std::int32_t(element.getFxPeriod());
    if (period <= 0)
        period = 1;
    offset =
        std::int32_t((std::int64_t(element.getFxOffset()) + period - (fxOffset % period)) % period);
    activeFraction =
        periodForActive > 0
            ? std::int32_t((std::int64_t(element.getFxActive()) << 16) / periodForActive)
            : 0;
    if (activeFraction == 0)
        activeFraction = fullCycle;
    shotsLeft = element.getFxNshots();
    style = element.getFxStyle();

    const std::uint32_t w = element.getFxFlags();
    const bool text = element.getType() == LKEL_TEXT_TRANSPARENCY || element.getType() == LKEL_TEXT;
    const bool reverseFlag = (w & 0x02) != 0;
    direction = reverseFlag && !text ? 1 : 0;
    const bool p1 = activeFraction != fullCycle;
    const bool p2 = (w & 0x08) != 0;
    const bool p3 = shotsLeft != 0;
    if (text) {
        lookup = chooseFxLookup<Timer>(p1, p2, p3, reverseFlag, false, true);
    } else {
        const bool bounce = (w & 0x04) != 0;
        lookup = chooseFxLookup<Timer>(p1, p2, p3, reverseFlag && !bounce, bounce, false);
    }
}

template <class Timer>
void FxTimingEl<Timer>::setVideoFxTiming(int newPeriod, bool reverse, bool bounce)
{
    period = newPeriod != 0 ? newPeriod : 1;
    if (pTimer == nullptr)
        reportError("Assert: 'pTimer' is FALSE", 624, "playback/playel");
    offset = 0;
    activeFraction = fullCycle;
    shotsLeft = 0;
    direction = 0;
    style = 0;
    if (bounce)
        lookup = reverse ? &FxTimingEl::fxLookup<false, false, false, true, true, false>
                         : &FxTimingEl::fxLookup<false, false, false, false, true, false>;
    else
        lookup = reverse ? &FxTimingEl::fxLookup<false, false, false, true, false, false>
                         : &FxTimingEl::fxLookup<false, false, false, false, false, false>;
}

template <class Timer>
template <bool P1, bool P2, bool P3, bool P4, bool P5, bool P6>
int FxTimingEl<Timer>::fxLookup(FxTimingEl* timing)
{
    std::int64_t v = fullCycle;
    if (!(P3 && timing->shotsLeft == 0)) {
        v = timing->cyclePosition();
        if (P1 && timing->pTimer != nullptr) {
            const std::int64_t a = timing->activeFraction;
            if (!P2)
                v = v < a ? (v << 16) / a : fullCycle;
            else
                v = fullCycle - v < a ? ((v + a - fullCycle) << 16) / a : 0;
        }
        if (P3 || P5 || P6) {
            if (2 * std::int64_t(timing->lastHalf) > v) {
                if (P5)
                    timing->direction ^= 1;
                if (P6)
                    ++timing->direction;
                if (P3 && --timing->shotsLeft == 0)
                    v = fullCycle;
            }
            timing->lastHalf = std::uint16_t(v >> 1);
        }
    }
    // Bounce decides the direction by itself; reverse only counts without it.
    if (P5)
        return int(timing->direction == 1 ? fullCycle - v : v);
    if (P4)
        return int(fullCycle - v);
    return int(v);
}

template class FxTimingEl<FxTimer>;
template class FxTimingEl<VideoTimer>;
template int FxTimingEl<FxTimer>::fxLookup<false, false, false, false, false, false>(FxTimingEl*);
template int
FxTimingEl<VideoTimer>::fxLookup<false, false, false, false, false, false>(FxTimingEl*);
