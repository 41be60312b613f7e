// The colour override of a space or group as a theme binds to it: an intensity (-1 for none) and
// a colour (invalid for none). Unbound, it reads the defaults and ignores writes.
#pragma once

#include <QColor>
#include <QObject>

namespace Touch {

class RemoteColourOverride;

namespace V1 {

class QmlColourOverride : public QObject
{
    Q_OBJECT
    Q_PROPERTY(double intensity READ intensity WRITE setIntensity NOTIFY intensityChanged)
    Q_PROPERTY(QColor colour READ colour WRITE setColour NOTIFY colourChanged)

public:
    explicit QmlColourOverride(Touch::RemoteColourOverride* remote = nullptr,
                               QObject* parent = nullptr);

    double intensity() const;
    QColor colour() const;
    void setIntensity(double value);
    void setColour(const QColor& value);

signals:
    void intensityChanged(double value);
    void colourChanged(QColor value);

private:
    Touch::RemoteColourOverride* m_remote;
};

} // namespace V1
} // namespace Touch
