#include "components/lx_engine/playback/fx_timing.h"

#include "model/programming/lkel.h"

#include "zelkor_core/assertions.h"

#include <optional>
#include <utility>

// The timer kinds of setFxTiming, named only.
struct FxTimer;
struct VideoTimer;

namespace {

constexpr std::int32_t fullCycle = 0x10000;

} // namespace

template <std::size_t... I> struct FxTiming::LookupTable<std::index_sequence<I...>>
{
    static constexpr std::array<Lookup, 64> make()
    {
        return {{&FxTiming::fxLookup<(I & 32) != 0, (I & 16) != 0, (I & 8) != 0, (I & 4) != 0,
                                     (I & 2) != 0, (I & 1) != 0>...}};
    }
};

const std::array<FxTiming::Lookup, 64> FxTiming::lookups =
    LookupTable<std::make_index_sequence<64>>::make();

template <class Timer>
void FxTiming::setFxTiming(const Lkel& element, int periodForActive, int fxOffset)
{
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
        std::uint8_t lookup;
    };
    // One per thread (engines on several threads, in tests, never share it) and timer kind.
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

void FxTiming::reportNoTimer(unsigned line)
{
    reportError("Assert: 'pTimer' is FALSE", line, "playback/playel");
}

void FxTiming::computeFxTiming(const Lkel& element, int periodForActive, int fxOffset)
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
        lookup = lookupIndex(p1, p2, p3, reverseFlag, false, true);
    } else {
        const bool bounce = (w & 0x04) != 0;
        lookup = lookupIndex(p1, p2, p3, reverseFlag && !bounce, bounce, false);
    }
}

void FxTiming::setVideoFxTiming(int newPeriod, bool reverse, bool bounce)
{
    period = newPeriod != 0 ? newPeriod : 1;
    offset = 0;
    activeFraction = fullCycle;
    shotsLeft = 0;
    direction = 0;
    style = 0;
    lookup = lookupIndex(false, false, false, reverse, bounce, false);
}

template <bool P1, bool P2, bool P3, bool P4, bool P5, bool P6>
int FxTiming::fxLookup(FxTiming& timing, const std::int32_t* elapsed)
{
    std::int64_t v = fullCycle;
    if (!(P3 && timing.shotsLeft == 0)) {
        v = timing.cyclePosition(elapsed);
        if (P1 && elapsed != nullptr) {
            const std::int64_t a = timing.activeFraction;
            if (!P2)
                v = v < a ? (v << 16) / a : fullCycle;
            else
                v = fullCycle - v < a ? ((v + a - fullCycle) << 16) / a : 0;
        }
        if (P3 || P5 || P6) {
            if (2 * std::int64_t(timing.lastHalf) > v) {
                if (P5)
                    timing.direction ^= 1;
                if (P6)
                    ++timing.direction;
                if (P3 && --timing.shotsLeft == 0)
                    v = fullCycle;
            }
            timing.lastHalf = std::uint16_t(v >> 1);
        }
    }
    // Bounce decides the direction by itself; reverse only counts without it.
    if (P5)
        return int(timing.direction == 1 ? fullCycle - v : v);
    if (P4)
        return int(fullCycle - v);
    return int(v);
}

template void FxTiming::setFxTiming<FxTimer>(const Lkel&, int, int);
template void FxTiming::setFxTiming<VideoTimer>(const Lkel&, int, int);
