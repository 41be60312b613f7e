// LtpPlayEl<T>: the latest-takes-precedence channel element of a look element of kind 0. It fades
// the channel from the value it finds to its level along its crossfade path and can add an
// effect from an FX table on top, which fades in with the level. Overridden by a higher element
// it keeps its effect running, ever smaller, while the overrider fades in; released, it hands its
// value to the element below (or the channel's default) for the length of the release fade.
//
// T is the channel width: std::uint8_t for 8-bit channels, std::uint16_t for 16-bit channels.
// The transparency, text and flicker elements derive from it. Engine thread only; objects come
// from a pool per class and width.
#pragma once

#include "components/lx_engine/playback/add_look_data.h"
#include "components/lx_engine/playback/fx_timing.h"
#include "components/lx_engine/playback/play_el_pool.h"
#include "components/lx_engine/playback/play_el_qdr.h"

#include "zelkor_core/assertions.h"

#include <cstdint>
#include <limits>

class Lkel;
class PlayParam;

template <class T> class LtpPlayEl : public PlayElQdr, public FxTiming
{
public:
    ZELKOR_PLAY_EL_POOLED(LtpPlayEl)

    static constexpr std::int32_t maxValue = std::numeric_limits<T>::max();

    // timer: the playback's own effect timer, which the element reads through its playback.
    LtpPlayEl(PlaybackBase& playback, std::uint32_t id, FxTimer* timer) : PlayElQdr(playback, id)
    {
        ZELKOR_ASSERT(timer == &playback.fxTimer);
    }
    ~LtpPlayEl() override;

    // From a look element: level, timing and path, and the effect when the element names an FX
    // table (text elements always run the effect timing).
    void initialise(const Lkel& element, const PlayParam& param, const AddLookData& data);
    // The same for an element made again from its look element on the same parameter: with the
    // start kept from the last time (moved to this addition's start kind and phase of the effect
    // offset where they differ), else in full, keeping the start for the next time.
    void initialise(const Lkel& element, const PlayParam& param, const AddLookData& data,
                    LevelElementStart& kept);
    // An element of this class renewed in its own storage for the same playback: where the kept
    // start holds, it becomes what destroying it and making it anew with the id and initialise
    // from the kept start would make, field by field, and answers true; else nothing changes.
    bool restart(std::uint32_t id, const Lkel& element, const AddLookData& data,
                 const LevelElementStart& kept);
    // Whether the start kept for the look element fits this addition (all but the phase of the
    // effect offset), and whether it holds (also that phase).
    static bool keptStartFits(const AddLookData& data, const LevelElementStart& kept)
    {
        // The times and the fade are the look data's, and a negative fade is reported in full.
        return kept.valid && (kept.anyChange || kept.change == data.intensityChange) &&
               data.elementFade >= 0;
    }
    static bool keptStartHolds(const AddLookData& data, const LevelElementStart& kept)
    {
        return keptStartFits(data, kept) &&
               (!kept.effect || data.effectPhase(kept.timing.period) == kept.phase);
    }
    // Whether the kept start serves this addition once it follows the start kind (followKind)
    // and the phase of the effect offset (followPhase).
    static bool keptStartServes(const AddLookData& data, const LevelElementStart& kept)
    {
        return kept.valid && data.elementFade >= 0;
    }
    // A kept start moved to this addition's phase of the effect offset in the period, where it
    // differs: of the start, only the effect's offset follows it (as setFxTiming computes it).
    // Then it holds, where its start kind fits too.
    static void followPhase(const Lkel& element, const AddLookData& data, LevelElementStart& kept)
    {
        if (!kept.effect)
            return;
        const std::int32_t period = kept.timing.period;
        const std::int32_t phase = data.effectPhase(period);
        if (phase == kept.phase)
            return;
        kept.phase = phase;
        kept.timing.offset =
            std::int32_t((std::int64_t(element.getFxOffset()) + period - phase) % period);
    }
    // An element set from a kept start made for another start kind, where the kind counts: of
    // the start only the path and its AutoPath flag depend on the kind, and the element takes
    // them as initialise sets them for this kind (the timing's path adjusted for it); the kept
    // start follows, for the next time. Call after the kept start is applied.
    void followKind(const Lkel& element, const PlayParamBase& param, const AddLookData& data,
                    LevelElementStart& kept)
    {
        if (kept.anyChange || kept.change == data.intensityChange)
            return;
        // The path and flag of a new element: state Normal, no AutoPath; the effect flags stay.
        pathAndState = 0;
        clearFlag(AutoPath);
        PlayElQdr::setTiming(element.getParamIndex(), param, startTime, fadeTime, 0,
                             element.getXfadePath());
        adjustPathForFunction(element.getType(), element.getParamIndex(), data.fixture,
                              data.intensityChange);
        kept.change = data.intensityChange;
        kept.pathAndState = pathAndState;
        kept.flags = flags;
    }
    // restart where the kept start holds, given the look element's level and the element's start
    // time and fade: inline, as a look plan renews every channel of a look at a loop point.
    void restartFrom(std::uint32_t id, std::uint16_t value, std::int32_t start, std::int32_t fade,
                     const LevelElementStart& kept)
    {
        // The constructor's values of what the kept start leaves alone.
        elementKey = std::uint16_t(id & 0xFFFF);
        lookInstance = std::uint16_t(id >> 16);
        startVal = 0;
        fxCurrent = 0;
        fxKept = 0;
        fxOverridden = 0;
        overrideScale = 0x8000;
        applyKeptStart(value, start, fade, kept);
    }
    // A plain level without a look element (the fixed-level overrides).
    void initialise(const PlayParam& param, std::uint16_t value, std::int32_t time,
                    std::int32_t fadeTime, std::uint32_t path, IntensityChange change,
                    PlayFixElement* fixtureElement);

    std::int32_t getReleaseVal() override { return startVal; }
    bool refreshReleasing(PlayParamBase& param) override;
    bool refreshNormal(PlayParamBase& param) override;
    // What refreshNormal does, inline (play_param_walk.h): the parameters' walk calls it for the
    // plain 8-bit element, the step of nearly every channel every tick (forced: left to itself
    // the compiler calls it).
    [[gnu::always_inline]] bool refreshNormalInline(PlayParamBase& param);
    bool hasFullFxSize() const override { return fxSize == maxValue; }
    std::uint16_t runningFxTable() const override { return fxCurrent != 0 ? fxTable : 0; }

    // Recomputes the level the element fades to (the text elements' moving target).
    virtual void calculateEndVal() {}
    // The signed effect offset of this tick, added to the channel's effect sum. An element class
    // that overrides it sets ownEffect, so the per-tick refresh of the others computes the table
    // effect inline.
    virtual std::int32_t calculateFx();

    // The faded level of this tick; also sets fxCurrent.
    std::uint16_t calculateCurrent();

    // The effect position of this tick on the playback's effect timer.
    int fxPosition() { return FxTiming::fxPosition(&playback.fxTimer.elapsed); }

    std::int32_t getFxSize() const { return fxSize; }
    std::uint16_t getFxTable() const { return fxTable; }
    bool isFxMirror() const { return hasFlag(FxMirror); }
    bool isFxReverse() const { return hasFlag(FxReverse); }

    T endVal = 0;
    T startVal = 0;
    T fxSize = 0;
    T fxCurrent = 0;
    std::uint16_t fxTable = 0;
    T fxKept = 0;
    T fxOverridden = 0;
    // 0x8000 = 1.0: the effect's remaining share while overridden.
    std::uint16_t overrideScale = 0x8000;

protected:
    // A value of the channel's 16-bit fields in this width (the low byte for 8 bits).
    static T narrow(std::uint16_t value) { return T(value); }
    // An effect size in this width, limited to 0..max.
    static T limited(std::int64_t value);
    // The product of (0x10000 - modifyFraction) over the parameter's registered modifiers.
    static std::int64_t remainingShare(PlayParamBase& param);

private:
    // calculateCurrent without a moving target, and the table effect of calculateFx: inline in
    // refreshNormal, which every LTP element of a channel takes every tick (forced: left to
    // itself the compiler calls them).
    [[gnu::always_inline]] std::uint16_t fadedLevel();
    [[gnu::always_inline]] std::int32_t tableEffect();
    // refreshNormal in every case.
    bool refreshInFull(PlayParamBase& param);
    // The end of both: claims the channel with the value and adds the effect offset of the tick;
    // a fading element stays registered as a modifier (true: the walk goes on). Forced inline,
    // like the two above.
    [[gnu::always_inline]] bool claimWithEffect(PlayParamBase& param, std::int32_t value,
                                                std::int32_t opaque, std::int32_t fxOffset);
    // The kept start's use, with the look element's level, the start time and the fade.
    void applyKeptStart(std::uint16_t value, std::int32_t start, std::int32_t fade,
                        const LevelElementStart& kept)
    {
        endVal = narrow(value);
        startTime = start;
        fadeTime = fade;
        pathAndState = kept.pathAndState;
        flags = kept.flags;
        fxTable = kept.fxTable;
        fxSize = T(kept.fxSize);
        static_cast<FxTiming&>(*this) = kept.timing;
    }
    bool refreshOverridden(PlayParamBase& param);
    bool holdForDelayedCue(PlayParamBase& param);
};

// One cache line for the 8-bit element (the pool keeps its objects line-aligned): the refresh of
// every tick and the renewal at a loop point read one line of it.
static_assert(sizeof(LtpPlayEl<std::uint8_t>) == 64);

extern template class LtpPlayEl<std::uint8_t>;
extern template class LtpPlayEl<std::uint16_t>;
