#include "touch/qml_colour_override.h"

#include "touch/models/remote_colour_override.h"

namespace Touch {
namespace V1 {

QmlColourOverride::QmlColourOverride(Touch::RemoteColourOverride* remote, QObject* parent)
    : QObject(parent), m_remote(remote)
{
    if (!m_remote)
        return;
    connect(m_remote, &RemoteColourOverride::intensityChanged, this,
            &QmlColourOverride::intensityChanged);
    connect(m_remote, &RemoteColourOverride::colourChanged, this,
            &QmlColourOverride::colourChanged);
}

double QmlColourOverride::intensity() const
{
    return m_remote ? m_remote->intensity().value() : -1.0;
}

QColor QmlColourOverride::colour() const
{
    return m_remote ? m_remote->colour().value() : QColor();
}

void QmlColourOverride::setIntensity(double value)
{
    if (m_remote)
        m_remote->intensity().setValue(value);
}

void QmlColourOverride::setColour(const QColor& value)
{
    if (m_remote)
        m_remote->colour().setValue(value);
}

} // namespace V1
} // namespace Touch
