#include "components/lx_engine/playback/dali_play_el.h"

#include "components/lx_engine/playback/play_param_base.h"
#include "components/lx_engine/playback/playback_base.h"
#include "protocols/dali_fade_times.h"

#include "model/dali_el.h"

#include <algorithm>

DaliPlayEl::DaliPlayEl(PlaybackBase& playback) : PlayEl(playback, 0) {}

void DaliPlayEl::initialise(std::uint8_t kind, const PlayParamBase& param, std::uint8_t value,
                            std::uint8_t fadeCode, std::int32_t time)
{
    target = value;
    const std::int32_t fade =
        fadeCode == 255 ? 0 : std::int32_t(double(daliFadeTimeSeconds(fadeCode)) * 100.0);
    setTiming(kind, param, time, fade, 0, 1);
}

bool DaliPlayEl::refreshReleasing(PlayParamBase&)
{
    return true;
}

bool DaliPlayEl::refreshNormal(PlayParamBase& param)
{
    if (param.owner != nullptr) {
        clearFlag(Contributed);
        return fadeTime != 0;
    }
    if (!hasFlag(Started)) {
        startLevel = std::uint8_t(param.current & 0xFF);
        setFlag(Started);
    }
    markContributed();
    std::int32_t value = target;
    if (fadeTime != 0) {
        const std::int32_t time = now();
        if (time < startTime) {
            value = startLevel;
        } else if (time - startTime < fadeTime) {
            const std::int64_t step = (std::int64_t(target) - startLevel) *
                                      (std::int64_t(time - startTime) << 16) / fadeTime;
            value = std::int32_t(startLevel + ((step + 0x8000) >> 16));
            if (value < 0)
                value = 0;
        } else {
            fadeTime = 0;
        }
    }
    param.base = param.opaqueBase = std::uint16_t(value);
    param.owner = &playback;
    param.ownerElement = this;
    return fadeTime != 0;
}

std::int32_t DaliPlayEl::fadeLeft() const
{
    if (fadeTime == 0)
        return 0;
    const std::int64_t left = std::int64_t(startTime) + fadeTime - now();
    return left > 0 ? std::int32_t(std::min<std::int64_t>(left, fadeTime)) : 0;
}

void DaliPlayEl::keepExtraComponents(const DaliEl& targets)
{
    m_extras = 0;
    if (targets.has(DaliEl::FourthColour)) {
        m_amber = targets.value(DaliEl::FourthColour);
        m_extras |= 1;
    }
    if (targets.has(DaliEl::FifthColour)) {
        m_white = targets.value(DaliEl::FifthColour);
        m_extras |= 2;
    }
}

void DaliPlayEl::putExtraComponents(DaliEl& targets) const
{
    if (m_extras & 1)
        targets.set(DaliEl::FourthColour, m_amber);
    if (m_extras & 2)
        targets.set(DaliEl::FifthColour, m_white);
}
