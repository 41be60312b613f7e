// PlayElQdr: the common base of the channel play elements other than the DALI ones (the LTP
// elements and the sequence, recording and video elements). It chooses the element's crossfade
// path from the look element, the channel's function and the start kind, and gives its
// subclasses the FX-table lookup and the trace switch they share.
#pragma once

#include "components/lx_engine/playback/play_el.h"
#include "components/lx_engine/playback/play_param_base.h"
#include "components/lx_engine/playback/playback_engine.h"

#include "model/programming/fx_table.h"

#include "model/programming/lkel.h"

#include "zelkor_core/logging.h"

#include <algorithm>
#include <cstdint>

class PlayFixElement;
enum class IntensityChange : std::uint8_t;

class PlayElQdr : public PlayEl
{
public:
    // Whether the play element traces are printed (off: they sit in the per-tick path).
    static constexpr bool traceEnabled = false;

    using PlayEl::PlayEl;

    bool isTransparent() const override { return false; }
    // Start, fade and path of the element; path 0 takes the channel's default path, and the
    // colour-at and intensity-at paths are mapped onto the function. Inline: every look element
    // of a channel takes it when it is made.
    void setTiming(std::uint32_t functionId, const PlayParamBase& param, std::int32_t time,
                   std::int32_t fade, std::int32_t delay, std::uint32_t path) override
    {
        if (fade < 0)
            fade = refusedFade();
        startTime = time + delay;
        fadeTime = fade;
        setPath(path & 0xF);
        if (getPath() == 0) {
            setFlag(AutoPath);
            setPath(param.defaultPath() & 0xF);
        } else if (getPath() >= firstFunctionPath) {
            setPath(pathForFunction(functionId, getPath()));
        }
    }
    // A colour element of a start from or to dark snaps at the start or the end of its fade; a
    // hue-table fixture's colour takes the start path while its hue levels are not yet known.
    // Inline: a look's elements mostly start level to level (the value-initialised change), on
    // channels other than colours, and then no path changes.
    void adjustPathForFunction(std::uint8_t lkelType, std::uint32_t functionId,
                               const PlayFixElement* fixtureElement, IntensityChange change)
    {
        if (change == IntensityChange{} && (functionId == 0 || functionId > 4) &&
            lkelType != LKEL_VIDEO)
            return;
        adjustPathForKind(lkelType, functionId, fixtureElement, change);
    }

protected:
    // Paths from this one on name a function: they act on it and behave as linear elsewhere.
    static constexpr std::uint32_t firstFunctionPath = 8;
    // The path a function path (firstFunctionPath and up) takes on the function.
    static std::uint32_t pathForFunction(std::uint32_t functionId, std::uint32_t path);
    // Whether a start from or to dark changes the path of the function's elements: a colour, or a
    // function with a hue table of the fixture element.
    static bool followsStartKind(std::uint32_t functionId, const PlayFixElement* fixtureElement);
    // A negative fade, which a look element never stores: reported, and played as a snap (0).
    static std::int32_t refusedFade();
    // adjustPathForFunction where a path may change.
    void adjustPathForKind(std::uint8_t lkelType, std::uint32_t functionId,
                           const PlayFixElement* fixtureElement, IntensityChange change);
    // The step of adjustPathForFunction that concerns the start kind and hue tables, shared with
    // the fixed-level elements.
    void adjustPathForStart(std::uint32_t functionId, const PlayFixElement* fixtureElement,
                            IntensityChange change);
    // FX table `table` of the engine at the position scaled by size; 0 for an empty slot or an
    // index beyond the table (reported by the engine). Inline: every running effect takes it
    // every tick.
    std::int64_t fxTableValue(std::uint32_t table, std::int64_t size, std::int64_t position) const
    {
        const FxTable* fx = playback.engine().fxTable(table);
        return fx != nullptr ? fx->value(size, position) : 0;
    }

    // Where a refresh stands towards the element's start (startOrWait).
    enum class StartStep : std::uint8_t { Waiting, Starting, Running };
    // The start of the elements that claim or lay over the channel. Before startTime, unless the
    // element carries on its own playback's value (SamePlayback), it is the parameter's delayed
    // element and its playback holds a delayed element: Waiting. The first refresh after that
    // takes startValue into startVal, sets SamePlayback when the channel's last owner was this
    // playback, and Started: Starting. Every later refresh: Running.
    // Inline, like claimChannel: every channel element takes both every tick (forced: the
    // compiler's own choice varies with the size of its callers).
    template <class V>
    [[gnu::always_inline]] StartStep startOrWait(PlayParamBase& param, std::uint16_t startValue,
                                                 V& startVal)
    {
        if (now() < startTime && !hasFlag(SamePlayback)) {
            param.delayedElement = this;
            playback.delayPending = true;
            return StartStep::Waiting;
        }
        if (hasFlag(Started))
            return StartStep::Running;
        startVal = V(startValue);
        if (param.lastOwner == &playback)
            setFlag(SamePlayback);
        setFlag(Started);
        return StartStep::Starting;
    }

    // Applies the parameter's registered modifiers from the last to the first to value; opaque
    // takes the value after every non-transparent one.
    static void applyModifiers(PlayParamBase& param, std::int32_t& value, std::int32_t& opaque);
    // Claims the channel for this element's playback with the value and its opaque part.
    // Forced inline, like startOrWait.
    [[gnu::always_inline]] void claimChannel(PlayParamBase& param, std::int32_t value,
                                             std::int32_t opaque, PlayEl* ownerElement)
    {
        markContributed();
        param.base = std::uint16_t(std::clamp(value, 0, 0xFFFF));
        param.opaqueBase = std::uint16_t(std::clamp(opaque, 0, 0xFFFF));
        param.owner = &playback;
        param.ownerElement = ownerElement;
    }
    // The shares left to an overridden element: t, the product over the transparent modifiers,
    // and o scaled by the non-transparent ones; then the override ratchet on o, which only lets
    // the remaining share (overrideScale, 0x8000 = 1.0) fall while the element stays overridden.
    static void overriddenShares(PlayParamBase& param, std::int64_t& t, std::int64_t& o,
                                 std::uint16_t& overrideScale);

    template <class... Args> static void trace(const char* format, Args... args)
    {
        if constexpr (traceEnabled)
            _gDebugTrace(0, format, args...);
    }
};
