// DaliPlayEl: the element a playback gives one parameter of a DALI fixture element. It takes
// the parameter to its 8-bit target, along the DALI fade of the command when there is one, so
// the engine's queries and the plan view follow what the device does by itself. Never fades out:
// a newer target replaces it. Element id 0.
#pragma once

#include "components/lx_engine/playback/play_el.h"
#include "components/lx_engine/playback/play_el_pool.h"

#include <cstdint>

class DaliEl;

class DaliPlayEl : public PlayEl
{
public:
    ZELKOR_PLAY_EL_POOLED(DaliPlayEl)

    explicit DaliPlayEl(PlaybackBase& playback);

    // target = value; the fade is the DALI fade time of the code in centisecs (none for 255).
    void initialise(std::uint8_t kind, const PlayParamBase& param, std::uint8_t value,
                    std::uint8_t fadeCode, std::int32_t time);

    bool refreshReleasing(PlayParamBase& param) override;
    bool refreshNormal(PlayParamBase& param) override;
    bool isTransparent() const override { return false; }
    // Centisecs left of the element's fade on its playback's clock; 0 when none runs.
    std::int32_t fadeLeft() const;
    // Amber and white of the targets the element came with. No parameter keeps them, so they
    // go out again with the colour of the same targets.
    void keepExtraComponents(const DaliEl& targets);
    void putExtraComponents(DaliEl& targets) const;

    std::uint8_t target = 0;
    std::uint8_t startLevel = 0;

private:
    std::uint8_t m_amber = 0;
    std::uint8_t m_white = 0;
    // Bit 0: the targets held amber; bit 1: they held white.
    std::uint8_t m_extras = 0;
};
