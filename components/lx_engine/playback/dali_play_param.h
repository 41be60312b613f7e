// DaliPlayParam: the play parameter of one function of a DALI fixture element. Its elements
// only keep the value the device was told (for the plan view and the engine's queries): no
// channel is driven, no release to the default runs, and playbacks neither release nor restack
// it; a new target replaces the old element. A removal that takes away the top element leaves
// the fixture element to tell the device what lies on top now.
#pragma once

#include "components/lx_engine/playback/play_param.h"

class DaliPlayParam : public PlayParam
{
public:
    DaliPlayParam(std::uint32_t functionId, PlayFixElement& fixtureElement, const Parameter& info,
                  std::uint16_t curve);

    void addElement(std::unique_ptr<PlayEl> element, bool replace) override;
    void releasePlayback(PlaybackBase& playback, std::int32_t time, std::int32_t fade) override;
    void restackPlayback(PlaybackBase& playback) override;
    void removePlayback(PlaybackBase& playback) override;
    void refresh(PlayFixElement& fixtureElement) override;
};
