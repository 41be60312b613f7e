#include "touch/qml_colour_temperature_override.h"

#include "touch/models/remote_colour_temperature_override.h"

namespace Touch {
namespace V1 {

QmlColourTemperatureOverride::QmlColourTemperatureOverride(
    Touch::RemoteColourTemperatureOverride* remote, QObject* parent)
    : QObject(parent), m_remote(remote)
{
    if (!m_remote)
        return;
    connect(m_remote, &RemoteColourTemperatureOverride::intensityChanged, this,
            &QmlColourTemperatureOverride::intensityChanged);
    connect(m_remote, &RemoteColourTemperatureOverride::colourTemperatureChanged, this,
            &QmlColourTemperatureOverride::colourTemperatureChanged);
}

double QmlColourTemperatureOverride::intensity() const
{
    return m_remote ? m_remote->intensity().value() : -1.0;
}

double QmlColourTemperatureOverride::colourTemperature() const
{
    return m_remote ? m_remote->colourTemperature().value() : -1.0;
}

void QmlColourTemperatureOverride::setIntensity(double value)
{
    if (m_remote)
        m_remote->intensity().setValue(value);
}

void QmlColourTemperatureOverride::setColourTemperature(double value)
{
    if (m_remote)
        m_remote->colourTemperature().setValue(value);
}

} // namespace V1
} // namespace Touch
