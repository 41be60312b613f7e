// What a theme reads of a fixture group on a touch station.
#pragma once

#include "model/interface/touch_types.h"

#include <QColor>
#include <QObject>
#include <QString>

namespace Touch {

class GroupPropertiesInterface : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    virtual int groupId() const = 0;
    virtual const QString& name() const = 0;
    virtual const QColor& colour() const = 0;
    virtual int userNumber() const = 0;
    virtual bool intensityOverrideAvailable() const = 0;
    virtual PageTemplateOptionFlags intensityOverrideOptions() const = 0;
    virtual bool colourTemperatureOverrideAvailable() const = 0;
    virtual PageTemplateOptionFlags colourTemperatureOverrideOptions() const = 0;
    virtual bool colourOverrideAvailable() const = 0;
    virtual PageTemplateOptionFlags colourOverrideOptions() const = 0;
    virtual bool hasAnyPageTemplate() const = 0;
    // The space the group is shown in.
    virtual int parentSpace() const = 0;
};

} // namespace Touch
