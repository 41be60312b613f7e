// IntensityPlayParam: the play parameter of a fixture element's intensity (function 0). It is
// refreshed first; when it releases to its default it sets the fixture element's release hold,
// so the colour channels hold their released colour until the intensity release ends. Its
// output is scaled by the fixture element's masters; a virtual intensity (no channel of its
// own) becomes the fixture element's intensity scale for the dimmable channels.
#pragma once

#include "components/lx_engine/playback/play_param.h"

class IntensityPlayParam : public PlayParam
{
public:
    // The inverted flag is ignored: intensity is never mirrored.
    IntensityPlayParam(std::uint32_t functionId, PlayFixElement& fixtureElement,
                       const Parameter& info, std::uint16_t curve, bool inverted);

    void refresh(PlayFixElement& fixtureElement) override;

    // The 16.16 scale of an intensity level d, so that full scale gives exactly 0x10000.
    static std::int32_t virtualScale(std::int32_t d, bool is16Bit);
};
