// PlayEl: one running look element of one playback on one play parameter (one function of one
// fixture element). The parameter keeps its elements ordered by playback priority and walks them
// from the top every tick; each element claims, modifies or passes on the channel's value
// through the refresh operations of its class. This base holds the state every element shares
// (fade clock, crossfade path, state and flags, element key and look instance), the fade blend,
// release and kill, and the dispatcher that calls the refresh of the element's state.
//
// The element's clock is its playback's `position`. Engine thread only.
#pragma once

#include "components/lx_engine/playback/engine_capacities.h"
#include "components/lx_engine/playback/playback_base.h"
#include "components/lx_engine/playback/playback_engine.h"

#include "model/programming/crossfade_path.h"

#include <cstdint>

class PlayParamBase;

class PlayEl
{
public:
    enum State : std::uint8_t { Normal = 0, Releasing = 1, Finished = 2 };
    enum Flag : std::uint8_t {
        Contributed = 0x01,
        Started = 0x02,
        SamePlayback = 0x04,
        DynamicTarget = 0x08,
        FxMirror = 0x10,
        FxReverse = 0x20,
        AutoPath = 0x40,
        FxSnapOnRelease = 0x80
    };

    // id: the element key in the low half, the playback's look instance in the high half.
    PlayEl(PlaybackBase& playback, std::uint32_t id)
        : playback(playback), elementKey(std::uint16_t(id & 0xFFFF)),
          lookInstance(std::uint16_t(id >> 16))
    {
    }
    virtual ~PlayEl();
    PlayEl(const PlayEl&) = delete;
    PlayEl& operator=(const PlayEl&) = delete;

    // A slot that no element class fills: reaching it is a broken invariant (ends the program).
    virtual void placeholder();
    // The fade blend: out = a before startTime, moving to b along the crossfade path (path 0:
    // the element's own) during the fade; fraction receives the share still to go. False once
    // the fade is over (out = b).
    virtual bool modify(std::int32_t& out, std::int32_t& fraction, std::int32_t a, std::int32_t b,
                        std::int32_t path);
    // The fade's progress, 0 to 0x10000 (reversed while releasing).
    virtual std::int32_t modifyFraction(bool& transparent);
    // The value the lower element or the default blends from while this one releases.
    virtual std::int32_t getReleaseVal();
    // Starts the release at time with the fade. False: the caller erases the element at once.
    // An element already fading out by then keeps its release. Inline: a timeline's end releases
    // every element it placed, and again what its last cue released.
    bool release(PlayParamBase& param, std::int32_t time, std::int32_t fade, bool killIfNotFaded)
    {
        if (getState() == Releasing &&
            std::int64_t(startTime) + fadeTime <= std::int64_t(time) + fade)
            return true;
        // The fade out starts, or the element ends.
        if (getState() != Finished && fade != 0 && hasFlag(Contributed)) {
            setState(Releasing);
            clearFlag(Started);
            startTime = time;
            fadeTime = fade;
            if (hasFlag(AutoPath))
                takeDefaultPath(param);
            return true;
        }
        if (!killIfNotFaded)
            return false;
        kill();
        return true;
    }
    virtual bool refreshFinished(PlayParamBase& param);
    virtual bool refreshReleasing(PlayParamBase& param) = 0;
    virtual bool refreshNormal(PlayParamBase& param) = 0;
    virtual bool isTransparent() const = 0;
    virtual void setTiming(std::uint32_t functionId, const PlayParamBase& param, std::int32_t time,
                           std::int32_t fade, std::int32_t delay, std::uint32_t path);
    virtual void kill();
    // True for the elements that play recorded DMX values: their value is the output value.
    // Read from a field their class sets: every channel asks it of its owner every tick.
    bool isDmxRecord() const { return dmxRecord; }
    // True for an LTP element whose effect size is the channel's maximum (255, or 0xFFFF in the
    // 16-bit form): a hue-table channel then takes the element's value directly.
    virtual bool hasFullFxSize() const { return false; }
    // The FX table of an LTP element while its effect runs; else 0.
    virtual std::uint16_t runningFxTable() const { return 0; }

    // Calls the refresh of the element's state; false stops the parameter's walk. Inline: every
    // element takes it every tick.
    bool refresh(PlayParamBase& param)
    {
        switch (getState()) {
        case Normal:
            return refreshNormal(param);
        case Releasing:
            return refreshReleasing(param);
        default:
            return refreshFinished(param);
        }
    }

    State getState() const { return State(pathAndState >> 4); }
    void setState(State state)
    {
        pathAndState = std::uint8_t((pathAndState & 0x0F) | (state << 4));
    }
    std::uint8_t getPath() const { return pathAndState & 0x0F; }
    void setPath(std::uint32_t path)
    {
        pathAndState = std::uint8_t((pathAndState & 0xF0) | (path & 0x0F));
    }
    bool hasFlag(Flag flag) const { return (flags & flag) != 0; }
    void setFlag(Flag flag) { flags = std::uint8_t(flags | flag); }
    void clearFlag(Flag flag) { flags = std::uint8_t(flags & ~flag); }
    // The element's clock: its playback's position.
    std::int32_t now() const { return playback.position; }
    // Sets Contributed and the playback's activeThisTick.
    void markContributed()
    {
        setFlag(Contributed);
        playback.activeThisTick = true;
    }

    // The curve value (16.16) of crossfade path `path` at the fraction, and the blend from `from`
    // to `to` along it. An empty slot is the linear path; a path beyond the table is reported
    // and taken as linear.
    // Inline: every fading element takes it every tick.
    std::int64_t pathLookup(std::uint32_t path, std::int64_t fraction) const
    {
        if (path >= Pendax::MAX_CROSSFADEPATH_OBJECTS)
            return pathBeyondTable(fraction);
        const CrossfadePath* curve = playback.engine().crossfadePath(path);
        return curve != nullptr ? curve->lookup(fraction) : fraction;
    }
    std::int64_t pathMix(std::uint32_t path, std::int64_t from, std::int64_t to,
                         std::int64_t fraction) const;

    PlaybackBase& playback;
    std::int32_t startTime = 0;
    std::int32_t fadeTime = 0;
    // Low nibble: crossfade path 0-15; high nibble: state.
    std::uint8_t pathAndState = 0;
    std::uint8_t flags = 0;
    std::uint16_t elementKey = 0;
    std::uint16_t lookInstance = 0;
    // An LTP element whose class computes its own effect (calculateFx) instead of the FX table's.
    bool ownEffect = false;

protected:
    // An element whose start, fade, path and flags are known when it is made: each set once.
    PlayEl(PlaybackBase& playback, std::uint32_t id, std::int32_t start, std::int32_t fade,
           std::uint8_t path, std::uint8_t initialFlags)
        : playback(playback), startTime(start), fadeTime(fade), pathAndState(path),
          flags(initialFlags), elementKey(std::uint16_t(id & 0xFFFF)),
          lookInstance(std::uint16_t(id >> 16))
    {
    }

    // Set by the class of the elements that play recorded DMX values (isDmxRecord).
    bool dmxRecord = false;

private:
    // The path beyond the table: reported, and taken as linear.
    static std::int64_t pathBeyondTable(std::int64_t fraction);
    // An element of the automatic path takes the parameter's default path.
    void takeDefaultPath(const PlayParamBase& param);
};
