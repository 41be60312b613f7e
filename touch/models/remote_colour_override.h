// A colour override of a space or group: an intensity and a colour, -1 and the invalid colour
// while no override is active. Every local change sends the whole pair.
#pragma once

#include "touch/base/remote_value.h"

#include <QColor>
#include <QObject>

namespace Touch {

class FixtureContainer;

class RemoteColourOverride : public QObject
{
    Q_OBJECT

public:
    static constexpr double noOverride = -1.0;
    static const QColor defaultColour;

    explicit RemoteColourOverride(FixtureContainer* container, QObject* parent = nullptr);

    RemoteValue<double>& intensity() { return m_intensity; }
    RemoteValue<QColor>& colour() { return m_colour; }
    const RemoteValue<double>& intensity() const { return m_intensity; }
    const RemoteValue<QColor>& colour() const { return m_colour; }

    void reset();
    // White in place of no colour, 1.0 in place of no intensity.
    void sendToContainer();

signals:
    void intensityChanged(double value);
    void colourChanged(QColor value);

private:
    FixtureContainer* m_container;
    RemoteValue<double> m_intensity{noOverride};
    RemoteValue<QColor> m_colour{defaultColour};
};

} // namespace Touch
