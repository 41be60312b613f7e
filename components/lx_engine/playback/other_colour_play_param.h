// OtherColourPlayParam: the play parameter of the channels that follow the colour mix (amber,
// white, warm and cool white, hue, saturation, brightness). It refreshes as a PlayParam; the
// class lets the play fixture element recognise these channels.
#pragma once

#include "components/lx_engine/playback/play_param.h"

class OtherColourPlayParam : public PlayParam
{
public:
    using PlayParam::PlayParam;
};
