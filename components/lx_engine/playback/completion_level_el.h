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
#include "components/lx_engine/playback/play_param.h"

#include <cstdint>

class PlayFixElement;

template <class T> class CompletionLevelEl : public PlayElQdr
{
public:
    ZELKOR_PLAY_EL_POOLED(CompletionLevelEl)

    ~CompletionLevelEl() override;

    // The element LtpPlayEl's fixed-level initialise makes (a plain level), made in storage in
    // one go: each field written once. Inline: a mask completion makes one on nearly every channel
    // of its space.
    [[gnu::always_inline]] static CompletionLevelEl*
    makeAt(void* storage, PlaybackBase& playback, const PlayParam& param, std::uint16_t value,
           std::int32_t time, std::int32_t fade, std::uint32_t path, IntensityChange change,
           PlayFixElement* fixtureElement)
    {
        // setTiming's steps, on the values before they are stored.
        if (fade < 0)
            fade = refusedFade();
        std::uint32_t ownPath = path & 0xF;
        std::uint8_t initialFlags = 0;
        if (ownPath == 0) {
            initialFlags = AutoPath;
            ownPath = param.defaultPath() & 0xF;
        } else if (ownPath >= firstFunctionPath) {
            ownPath = pathForFunction(param.functionId, ownPath) & 0xF;
        }
        auto* element = ::new (storage)
            CompletionLevelEl(playback, time, fade, std::uint8_t(ownPath), initialFlags, T(value));
        if (change != IntensityChange::LevelToLevel ||
            (param.functionId >= 1 && param.functionId <= 4))
            element->adjustPathForStart(param.functionId, fixtureElement, change);
        return element;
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
    CompletionLevelEl(PlaybackBase& playback, std::int32_t start, std::int32_t fade,
                      std::uint8_t path, std::uint8_t initialFlags, T level)
        : PlayElQdr(playback, 0xFFFFFFFFu, start, fade, path, initialFlags), endVal(level)
    {
    }

    [[gnu::always_inline]] std::uint16_t fadedLevel();
    bool refreshInFull(PlayParamBase& param);
    bool holdForDelayedCue(PlayParamBase& param);
};

static_assert(sizeof(CompletionLevelEl<std::uint8_t>) == 40);
static_assert(sizeof(CompletionLevelEl<std::uint16_t>) == 40);

extern template class CompletionLevelEl<std::uint8_t>;
extern template class CompletionLevelEl<std::uint16_t>;
