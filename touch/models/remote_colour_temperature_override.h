// A colour-temperature override of a space or group: an intensity and a colour temperature
// (0 to 1), both -1 while no override is active. Every local change sends the whole pair.
#pragma once

#include "touch/base/remote_value.h"

#include <QObject>

namespace Touch {

class FixtureContainer;

class RemoteColourTemperatureOverride : public QObject
{
    Q_OBJECT

public:
    static constexpr double noOverride = -1.0;

    explicit RemoteColourTemperatureOverride(FixtureContainer* container,
                                             QObject* parent = nullptr);

    RemoteValue<double>& intensity() { return m_intensity; }
    RemoteValue<double>& colourTemperature() { return m_colourTemperature; }
    const RemoteValue<double>& intensity() const { return m_intensity; }
    const RemoteValue<double>& colourTemperature() const { return m_colourTemperature; }

    void reset();
    // 1.0 in place of no intensity, 0.5 in place of no colour temperature.
    void sendToContainer();

signals:
    void intensityChanged(double value);
    void colourTemperatureChanged(double value);

private:
    FixtureContainer* m_container;
    RemoteValue<double> m_intensity{noOverride};
    RemoteValue<double> m_colourTemperature{noOverride};
};

} // namespace Touch
