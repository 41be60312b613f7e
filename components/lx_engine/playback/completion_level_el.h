// CompletionLevelEl<T>: the fixed-level element of a scene's mask completion (the default level
// on a channel the look leaves). It takes the steps a plain level element without an effect
// takes, but holds only what such a step needs besides the element's common state: its level
// and the value it starts from. At 40 bytes instead of 64, the completion of a scene, made
// channel by channel in the playback's completion storage, fills three eighths fewer memory
// lines, which the tick's walk then reads in channel order.
//
// T is the channel width, as for LtpPlayEl. Engine thread only; objects come from a pool per
// width, mostly from the runs of the playback's completion storage.
#pragma once

#include "components/lx_engine/playback/add_look_data.h"
#include "components/lx_engine/playback/play_el_pool.h"
#include "components/lx_engine/playback/play_el_qdr.h"

#include <cstdint>

class PlayFixElement;

template <class T> class CompletionLevelEl : public PlayElQdr
{
public:
    ZELKOR_PLAY_EL_POOLED(CompletionLevelEl)

    // The timer argument keeps the level element's form of construction (unused: no effect).
    CompletionLevelEl(PlaybackBase& playback, std::uint32_t id, FxTimer*) : PlayElQdr(playback, id)
    {
    }
    ~CompletionLevelEl() override;

    // A plain level: as LtpPlayEl's fixed-level initialise. Inline: a mask completion makes one
    // on nearly every channel of its space.
    [[gnu::always_inline]] void initialise(const PlayParamBase& param, std::uint16_t value,
                                           std::int32_t time, std::int32_t fade, std::uint32_t path,
                                           IntensityChange change, PlayFixElement* fixtureElement)
    {
        endVal = T(value);
        PlayElQdr::setTiming(param.functionId, param, time, fade, 0, path);
        // The start kind moves only a colour's path, or any path where the start is not level
        // to level.
        if (change != IntensityChange::LevelToLevel ||
            (param.functionId >= 1 && param.functionId <= 4))
            adjustPathForStart(param.functionId, fixtureElement, change);
    }

    std::int32_t getReleaseVal() override { return startVal; }
    bool refreshReleasing(PlayParamBase& param) override;
    bool refreshNormal(PlayParamBase& param) override;
    // What refreshNormal does, inline where the parameters walk their elements
    // (play_param_walk.h).
    [[gnu::always_inline]] bool refreshNormalInline(PlayParamBase& param);

    T endVal = 0;
    T startVal = 0;

private:
    [[gnu::always_inline]] std::uint16_t fadedLevel();
    bool refreshInFull(PlayParamBase& param);
    bool holdForDelayedCue(PlayParamBase& param);
};

static_assert(sizeof(CompletionLevelEl<std::uint8_t>) == 40);
static_assert(sizeof(CompletionLevelEl<std::uint16_t>) == 40);

extern template class CompletionLevelEl<std::uint8_t>;
extern template class CompletionLevelEl<std::uint16_t>;
