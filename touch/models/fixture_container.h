// What a space or a group offers the remote overrides it owns: the four sends of a local change
// to the controller. A group has no intensity master and ignores that one.
#pragma once

#include <QColor>

namespace Touch {

class FixtureContainer
{
public:
    virtual ~FixtureContainer() = default;
    virtual void setIntensityMaster(double level) = 0;
    virtual void setIntensityOverride(double level) = 0;
    virtual void setColourOverride(QColor colour, double intensity) = 0;
    virtual void setColourTemperatureOverride(double intensity, double colourTemperature) = 0;
};

} // namespace Touch
