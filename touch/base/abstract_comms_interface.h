// The one channel between a touch station's interface and the controller that runs the lighting
// (or its simulation): commands leave through the operations, the controller's reports come
// back as signals. Holders keep it as a shared pointer; an empty one means commands go nowhere.
#pragma once

#include "touch/base/touch_ids.h"

#include "model/interface/touch_types.h"

#include <QColor>
#include <QObject>

namespace Touch {

class AbstractCommsInterface : public QObject
{
    Q_OBJECT

public:
    explicit AbstractCommsInterface(QObject* parent = nullptr);

    // Re-announces the current state: tagActivated for every active tag.
    virtual void refreshState() = 0;
    virtual void activateScene(SceneId sceneId) = 0;
    // Whether the channel can carry commands.
    virtual bool isAvailable() = 0;
    virtual void setGroupIntensityOverride(GroupId groupId, double value) = 0;
    virtual void setGroupColourOverride(GroupId groupId, QColor colour, double intensity) = 0;
    virtual void setGroupColourTemperatureOverride(GroupId groupId, double intensity,
                                                   double colourTemperature) = 0;
    virtual void setSpaceIntensityMaster(SpaceId spaceId, double value) = 0;
    virtual void setSpaceIntensityOverride(SpaceId spaceId, double value) = 0;
    virtual void setSpaceColourOverride(SpaceId spaceId, QColor colour, double intensity) = 0;
    virtual void setSpaceColourTemperatureOverride(SpaceId spaceId, double intensity,
                                                   double colourTemperature) = 0;
    virtual void activateTag(TagId tagId) = 0;
    virtual void setScheduleSuppressed(bool suppressed) = 0;

signals:
    void groupIntensityOverrideChanged(Touch::GroupId groupId, double value);
    void groupColourOverrideChanged(Touch::GroupId groupId, double intensity, QColor colour);
    void groupColourTemperatureOverrideChanged(Touch::GroupId groupId, double intensity,
                                               double colourTemperature);
    void sceneStateChanged(Touch::SceneId sceneId, Touch::SceneState state);
    void spaceIntensityMasterChanged(Touch::SpaceId spaceId, double value);
    void spaceIntensityOverrideChanged(Touch::SpaceId spaceId, double value);
    void spaceColourOverrideChanged(Touch::SpaceId spaceId, double intensity, QColor colour);
    void spaceColourTemperatureOverrideChanged(Touch::SpaceId spaceId, double intensity,
                                               double colourTemperature);
    void spaceOverridesInvalidated(Touch::SpaceId spaceId);
    void tagActivated(Touch::TagId tagId);
    void scheduleSuppressedChanged(bool suppressed);
};

} // namespace Touch
