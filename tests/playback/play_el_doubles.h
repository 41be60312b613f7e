// Play element doubles for the element-list, refresh and output tests: a level element that
// claims the channel once its delay is over, optionally transparent, counting its destructions.
#pragma once

#include "play_element_test_support.h"

#include "components/lx_engine/playback/play_el.h"
#include "components/lx_engine/playback/play_el_pool.h"
#include "components/lx_engine/playback/play_fix_element.h"
#include "components/lx_engine/playback/play_param.h"
#include "components/lx_engine/playback/playback_base.h"
#include "components/lx_engine/playback/playback_engine.h"

#include "model/parameter.h"

#include <memory>
#include <vector>

namespace PlayElDoubles {

class LevelPlayEl : public PlayEl
{
public:
    ZELKOR_PLAY_EL_POOLED(LevelPlayEl)

    LevelPlayEl(PlaybackBase& playback, std::uint32_t id, std::int32_t value,
                bool transparent = false)
        : PlayEl(playback, id), value(value), transparent(transparent)
    {
        ++alive();
    }
    ~LevelPlayEl() override { --alive(); }

    // Elements of this class not destroyed yet.
    static int& alive()
    {
        static int count = 0;
        return count;
    }

    std::int32_t getReleaseVal() override { return value; }
    bool hasFullFxSize() const override { return fullFx; }
    // Records the path the parameter asks for; the transparent-only path -1 blends linearly.
    bool modify(std::int32_t& out, std::int32_t& fraction, std::int32_t a, std::int32_t b,
                std::int32_t path) override
    {
        modifyPaths.push_back(path);
        return PlayEl::modify(out, fraction, a, b, path < 0 ? 0 : path);
    }
    bool isTransparent() const override { return transparent; }
    bool refreshNormal(PlayParamBase& param) override
    {
        ++refreshes;
        if (transparent || param.owner != nullptr || now() < startTime) {
            if (transparent)
                param.registerModifier(*this);
            return true;
        }
        markContributed();
        param.base = param.opaqueBase = std::uint16_t(value);
        param.fxSum += fx;
        param.owner = &playback;
        param.ownerElement = this;
        return false;
    }
    bool refreshReleasing(PlayParamBase& param) override
    {
        ++refreshes;
        if (now() - startTime > fadeTime) {
            kill();
            return true;
        }
        param.registerModifier(*this);
        return true;
    }

    std::int32_t value;
    bool transparent;
    std::int32_t fx = 0;
    // Set to play the part of a recorded DMX element.
    using PlayEl::dmxRecord;
    bool fullFx = false;
    int refreshes = 0;
    std::vector<std::int32_t> modifyPaths;
};

// The shared engine ground with playbacks made by priority, and channel records of any type.
class ElementFixture : public PlayTest::PlayElementTest
{
public:
    PlaybackBase& addPlayback(std::int16_t priority)
    {
        playbacks.push_back(std::make_unique<PlaybackBase>(engine, int(playbacks.size()) + 2));
        playbacks.back()->properties.value1 = priority;
        playbacks.back()->active = true;
        return *playbacks.back();
    }

    static Parameter channel(std::uint8_t type, std::uint16_t defaultValue = 0,
                             bool dimmable = false)
    {
        Parameter p = PlayTest::channelRecord(
            type == Parameter::Ltp16Bit || type == Parameter::Htp16Bit, defaultValue);
        p.type = type;
        p.colourScaled = dimmable;
        return p;
    }

    // A dimmer curve slot the project's defaults leave empty.
    static constexpr std::uint16_t emptyCurveSlot = 20;

    std::vector<std::unique_ptr<PlaybackBase>> playbacks;
};

} // namespace PlayElDoubles
