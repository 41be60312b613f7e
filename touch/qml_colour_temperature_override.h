// The colour-temperature override of a space or group as a theme binds to it: an intensity and
// a colour temperature, each -1 for none. Unbound, it reads the defaults and ignores writes.
#pragma once

#include <QObject>

namespace Touch {

class RemoteColourTemperatureOverride;

namespace V1 {

class QmlColourTemperatureOverride : public QObject
{
    Q_OBJECT
    Q_PROPERTY(double intensity READ intensity WRITE setIntensity NOTIFY intensityChanged)
    Q_PROPERTY(double colourTemperature READ colourTemperature WRITE setColourTemperature NOTIFY
                   colourTemperatureChanged)

public:
    explicit QmlColourTemperatureOverride(Touch::RemoteColourTemperatureOverride* remote = nullptr,
                                          QObject* parent = nullptr);

    double intensity() const;
    double colourTemperature() const;
    void setIntensity(double value);
    void setColourTemperature(double value);

signals:
    void intensityChanged(double value);
    void colourTemperatureChanged(double value);

private:
    Touch::RemoteColourTemperatureOverride* m_remote;
};

} // namespace V1
} // namespace Touch
