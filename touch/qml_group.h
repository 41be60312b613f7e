// One fixture group as a theme shows it: its properties, its override page templates and its
// intensity and two colour overrides, which the theme may change. Unbound (as QML creates it):
// ids 4294967295, an empty name, overrides -1.
#pragma once

#include "touch/qml_colour_override.h"
#include "touch/qml_colour_temperature_override.h"

#include <QColor>
#include <QObject>
#include <QString>

#include <memory>

namespace Touch {

class GroupPropertiesInterface;
class RemoteIntensityOverride;

namespace V1 {

class QmlGroup : public QObject
{
    Q_OBJECT
    Q_PROPERTY(uint groupId READ groupId CONSTANT)
    Q_PROPERTY(uint userNumber READ userNumber CONSTANT)
    Q_PROPERTY(QString name READ name CONSTANT)
    Q_PROPERTY(uint parentSpace READ parentSpace CONSTANT)
    Q_PROPERTY(bool intensityOverrideAvailable READ intensityOverrideAvailable CONSTANT)
    Q_PROPERTY(
        bool colourTemperatureOverrideAvailable READ colourTemperatureOverrideAvailable CONSTANT)
    Q_PROPERTY(bool colourOverrideAvailable READ colourOverrideAvailable CONSTANT)
    Q_PROPERTY(bool hasAnyPageTemplate READ hasAnyPageTemplate CONSTANT)
    Q_PROPERTY(double intensityOverride READ intensityOverride WRITE setIntensityOverride NOTIFY
                   intensityOverrideChanged)
    Q_PROPERTY(Touch::V1::QmlColourOverride* colourOverride READ colourOverride CONSTANT)
    Q_PROPERTY(Touch::V1::QmlColourTemperatureOverride* colourTemperatureOverride READ
                   colourTemperatureOverride CONSTANT)

public:
    explicit QmlGroup(QObject* parent = nullptr);
    QmlGroup(std::shared_ptr<Touch::GroupPropertiesInterface> group,
             Touch::RemoteIntensityOverride* intensityOverride,
             Touch::RemoteColourOverride* colourOverride,
             Touch::RemoteColourTemperatureOverride* colourTemperatureOverride, QObject* parent);
    ~QmlGroup() override;

    uint groupId() const;
    uint userNumber() const;
    QString name() const;
    uint parentSpace() const;
    bool intensityOverrideAvailable() const;
    bool colourTemperatureOverrideAvailable() const;
    bool colourOverrideAvailable() const;
    bool hasAnyPageTemplate() const;
    double intensityOverride() const;
    void setIntensityOverride(double value);
    QmlColourOverride* colourOverride() { return &m_colourOverride; }
    QmlColourTemperatureOverride* colourTemperatureOverride()
    {
        return &m_colourTemperatureOverride;
    }

signals:
    void intensityOverrideChanged(double value);
    // Declared for themes; colour changes reach QML through the embedded override objects.
    void colourOverrideChanged(QColor colour);
    void colourTemperatureOverrideChanged(double value);

private:
    std::shared_ptr<Touch::GroupPropertiesInterface> m_group;
    Touch::RemoteIntensityOverride* m_intensityOverride = nullptr;
    QmlColourOverride m_colourOverride;
    QmlColourTemperatureOverride m_colourTemperatureOverride;
};

} // namespace V1
} // namespace Touch
