#include "touch/models/remote_colour_temperature_override.h"

#include "touch/models/fixture_container.h"
#include "touch/models/remote_level_send.h"

namespace Touch {

RemoteColourTemperatureOverride::RemoteColourTemperatureOverride(FixtureContainer* container,
                                                                 QObject* parent)
    : QObject(parent), m_container(container)
{
    connect(&m_intensity, &ValueChangeEmitter::valueChanged, this, [this] {
        if (isLocalLevelChange(m_intensity))
            sendToContainer();
        emit intensityChanged(m_intensity.value());
    });
    connect(&m_colourTemperature, &ValueChangeEmitter::valueChanged, this, [this] {
        if (isLocalLevelChange(m_colourTemperature))
            sendToContainer();
        emit colourTemperatureChanged(m_colourTemperature.value());
    });
}

void RemoteColourTemperatureOverride::reset()
{
    m_intensity.setRemoteValue(noOverride);
    m_colourTemperature.setRemoteValue(noOverride);
}

void RemoteColourTemperatureOverride::sendToContainer()
{
    const double intensity = m_intensity.value() == noOverride ? 1.0 : m_intensity.value();
    const double temperature =
        m_colourTemperature.value() == noOverride ? 0.5 : m_colourTemperature.value();
    m_container->setColourTemperatureOverride(intensity, temperature);
}

} // namespace Touch
