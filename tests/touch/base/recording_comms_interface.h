// A comms channel that records the tags it is asked to activate; tests emit its report signals.
#pragma once

#include "touch/base/abstract_comms_interface.h"

#include <vector>

class RecordingCommsInterface : public Touch::AbstractCommsInterface
{
public:
    void refreshState() override {}
    void activateScene(Touch::SceneId) override {}
    bool isAvailable() override { return true; }
    void setGroupIntensityOverride(Touch::GroupId, double) override {}
    void setGroupColourOverride(Touch::GroupId, QColor, double) override {}
    void setGroupColourTemperatureOverride(Touch::GroupId, double, double) override {}
    void setSpaceIntensityMaster(Touch::SpaceId, double) override {}
    void setSpaceIntensityOverride(Touch::SpaceId, double) override {}
    void setSpaceColourOverride(Touch::SpaceId, QColor, double) override {}
    void setSpaceColourTemperatureOverride(Touch::SpaceId, double, double) override {}
    void activateTag(Touch::TagId tagId) override { activated.push_back(tagId); }
    void setScheduleSuppressed(bool) override {}

    std::vector<Touch::TagId> activated;
};
