// A comms channel that writes down every command it is asked to send, one text per call, so a
// test compares the whole traffic at once; tests emit its report signals themselves.
#pragma once

#include "touch/base/abstract_comms_interface.h"

#include <QString>
#include <QStringList>

class SendsRecordingComms : public Touch::AbstractCommsInterface
{
public:
    void refreshState() override {}
    void activateScene(Touch::SceneId id) override { sent << QString("scene %1").arg(id); }
    bool isAvailable() override { return available; }
    void setGroupIntensityOverride(Touch::GroupId id, double v) override
    {
        sent << QString("group %1 intensity %2").arg(id).arg(v);
    }
    void setGroupColourOverride(Touch::GroupId id, QColor c, double i) override
    {
        sent << QString("group %1 colour %2 %3").arg(id).arg(c.name()).arg(i);
    }
    void setGroupColourTemperatureOverride(Touch::GroupId id, double i, double t) override
    {
        sent << QString("group %1 temperature %2 %3").arg(id).arg(i).arg(t);
    }
    void setSpaceIntensityMaster(Touch::SpaceId id, double v) override
    {
        sent << QString("space %1 master %2").arg(id).arg(v);
    }
    void setSpaceIntensityOverride(Touch::SpaceId id, double v) override
    {
        sent << QString("space %1 intensity %2").arg(id).arg(v);
    }
    void setSpaceColourOverride(Touch::SpaceId id, QColor c, double i) override
    {
        sent << QString("space %1 colour %2 %3").arg(id).arg(c.name()).arg(i);
    }
    void setSpaceColourTemperatureOverride(Touch::SpaceId id, double i, double t) override
    {
        sent << QString("space %1 temperature %2 %3").arg(id).arg(i).arg(t);
    }
    void activateTag(Touch::TagId id) override { sent << QString("tag %1").arg(id); }
    void setScheduleSuppressed(bool suppressed) override
    {
        sent << QString("schedule suppressed %1").arg(suppressed);
    }

    QStringList sent;
    bool available = true;
};
