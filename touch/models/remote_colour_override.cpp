#include "touch/models/remote_colour_override.h"

#include "touch/models/fixture_container.h"
#include "touch/models/remote_level_send.h"

namespace Touch {

const QColor RemoteColourOverride::defaultColour = QColor();

RemoteColourOverride::RemoteColourOverride(FixtureContainer* container, QObject* parent)
    : QObject(parent), m_container(container)
{
    connect(&m_intensity, &ValueChangeEmitter::valueChanged, this, [this] {
        if (isLocalLevelChange(m_intensity))
            sendToContainer();
        emit intensityChanged(m_intensity.value());
    });
    connect(&m_colour, &ValueChangeEmitter::valueChanged, this, [this] {
        if (isLocalColourChange(m_colour))
            sendToContainer();
        emit colourChanged(m_colour.value());
    });
}

void RemoteColourOverride::reset()
{
    m_intensity.setRemoteValue(noOverride);
    m_colour.setRemoteValue(defaultColour);
}

void RemoteColourOverride::sendToContainer()
{
    const QColor colour = m_colour.value() == defaultColour ? QColor(Qt::white) : m_colour.value();
    const double intensity = m_intensity.value() == noOverride ? 1.0 : m_intensity.value();
    m_container->setColourOverride(colour, intensity);
}

} // namespace Touch
