// SequencePlayEl<Timer>: the channel element of a look sequence reference (stepping along the
// cue's VideoTimer) or of a flicker colour (stepping along the flicker amount that the fixture
// element's FlickerLtpPlayEl publishes in a FlickerResultHolder). The channel steps through the
// sequence's values for its function: each step holds its value for the hold share, then
// crossfades to the next value. The element keeps no effect under an override. Engine thread
// only; objects come from a pool per timer kind.
#pragma once

#include "components/lx_engine/playback/flicker_result_holder.h"
#include "components/lx_engine/playback/fx_timing_el.h"
#include "components/lx_engine/playback/play_el_pool.h"
#include "components/lx_engine/playback/play_el_qdr.h"

#include "model/programming/look_sequence.h"

#include <cstdint>

class Lkel;
class PlayParam;
struct AddLookData;

// The flicker form's timing: the position is the flicker amount of the holder it reads.
template <> class FxTimingEl<FlickerResultHolder>
{
public:
    using Lookup = int (*)(FxTimingEl*);

    explicit FxTimingEl(FlickerResultHolder* holder) : pTimer(holder) {}

    static int flickerLookup(FxTimingEl* timing)
    {
        return timing->pTimer ? timing->pTimer->flickerResult : 0;
    }
    int fxPosition() { return lookup(this); }

    Lookup lookup = &FxTimingEl::flickerLookup;
    FlickerResultHolder* pTimer = nullptr;
};

template <class Timer>
class SequencePlayEl : public PlayElQdr, public FxTimingEl<Timer>
{
public:
    ZELKOR_PLAY_EL_POOLED(SequencePlayEl)

    static constexpr std::int32_t wholeStepHold = 4095;

    SequencePlayEl(PlaybackBase& playback, std::uint32_t id, Timer& timer,
                   const LookSequence& sequence);
    ~SequencePlayEl() override;

    void initialise(const Lkel& element, const PlayParam& param, const AddLookData& data);
    // The value of this tick: startVal before the start, the step value crossfaded in from
    // startVal during the fade.
    std::uint16_t calculateVal();
    // The channel value at sequence position 0..0x10000 (limited to that range).
    std::uint16_t lookupVal(int position) const;
    bool isFxReverse() const { return hasFlag(FxReverse); }

    std::int32_t getReleaseVal() override { return values ? calculateVal() : startVal; }
    bool refreshReleasing(PlayParamBase& param) override;
    bool refreshNormal(PlayParamBase& param) override;
    bool isTransparent() const override { return false; }

    std::int32_t hold = 0;
    const LookSequence& sequence;
    const LookSequence::Values* values = nullptr;
    const PlayParam* param = nullptr;
    std::uint16_t stepWidth = 0xFFFF;
    std::uint16_t startVal = 0;
};

extern template class SequencePlayEl<VideoTimer>;
extern template class SequencePlayEl<FlickerResultHolder>;
