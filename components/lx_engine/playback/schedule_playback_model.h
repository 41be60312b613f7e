// The schedule model the schedule engine owns: tags map to their tag sets through the tag
// engine, so tag events whose tag the tag engine does not know (tags of disabled or missing
// sets) give no instances. Used on the engine thread only.
#pragma once

#include "components/lx_engine/playback/tovik_scheduling_model.h"

#include <cstdint>

class AbstractTagEngine;

class SchedulePlaybackModel : public TovikSchedulingModel
{
    Q_OBJECT

public:
    SchedulePlaybackModel(Scheduling::AstronomicalTimeSource* calculator,
                          AbstractTagEngine& tagEngine, QObject* parent = nullptr);
    ~SchedulePlaybackModel() override;

    // The tag engine's tag set of the tag; -1 for a tag beyond its tables or without a set.
    std::int32_t tagSetOfTag(std::uint32_t tagId) override;

protected:
    bool acceptsEvent(const Scheduling::Event& event) override;

private:
    AbstractTagEngine& m_tagEngine;
};
