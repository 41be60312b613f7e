// HueTablePlayParam: an emitter channel (red, amber...) of a fixture that mixes colour through hue
// tables. Its value normally comes from the fixture element's hue levels of the cyan, magenta
// and yellow mix; recorded values and full-size effect elements drive it directly. The plan
// shows either the emitter levels or the colour mix, whichever drives the fixture.
#pragma once

#include "components/lx_engine/playback/play_param.h"

class HueTablePlayParam : public PlayParam
{
public:
    HueTablePlayParam(std::uint32_t functionId, PlayFixElement& fixtureElement,
                      const Parameter& info, std::uint16_t curve, bool inverted);

    void refresh(PlayFixElement& fixtureElement) override;
    bool isHueTable() const override { return true; }

    bool useHueTable = true;
    std::uint16_t directValue = 0;
};
