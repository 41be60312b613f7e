// What a theme reads of a space on a touch station.
#pragma once

#include "model/interface/touch_types.h"

#include <QColor>
#include <QObject>
#include <QString>

#include <vector>

namespace Touch {

class SpacePropertiesInterface : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    virtual int spaceId() const = 0;
    virtual int userNumber() const = 0;
    virtual int sortNumber() const = 0;
    virtual const QString& name() const = 0;
    virtual const QColor& colour() const = 0;
    virtual bool sceneRecallAvailable() const = 0;
    virtual PageTemplateOptionFlags sceneRecallOptions() const = 0;
    virtual bool intensityMasterAvailable() const = 0;
    virtual PageTemplateOptionFlags intensityMasterOptions() const = 0;
    virtual bool intensityOverrideAvailable() const = 0;
    virtual PageTemplateOptionFlags intensityOverrideOptions() const = 0;
    virtual bool colourTemperatureOverrideAvailable() const = 0;
    virtual PageTemplateOptionFlags colourTemperatureOverrideOptions() const = 0;
    virtual bool colourOverrideAvailable() const = 0;
    virtual PageTemplateOptionFlags colourOverrideOptions() const = 0;
    virtual bool hasAnyPageTemplate() const = 0;
    virtual bool hasParent() const = 0;
    // -1 for the root or a space whose parent is gone.
    virtual int parentSpace() const = 0;
    virtual const std::vector<int>& childSpaces() const = 0;
    // The parent's children (this space among them), or only this space without a parent.
    virtual std::vector<int> siblingSpaces() const = 0;
    virtual const std::vector<int>& sceneIds() const = 0;
};

} // namespace Touch
