// One space as a theme shows it: its properties, its page templates and their options, and its
// master, intensity override and two colour overrides, which the theme may change. Unbound (as
// QML creates it): "Invalid Space", ids 4294967295, master 1, overrides -1.
#pragma once

#include "touch/qml_colour_override.h"
#include "touch/qml_colour_temperature_override.h"
#include "touch/qml_enums.h"

#include <QObject>
#include <QString>

#include <memory>
#include <vector>

namespace Touch {

class RemoteIntensityMaster;
class RemoteIntensityOverride;
class SpacePropertiesInterface;

namespace V1 {

class QmlSpace : public QObject
{
    Q_OBJECT
    Q_PROPERTY(uint spaceId READ spaceId CONSTANT)
    Q_PROPERTY(uint userNumber READ userNumber CONSTANT)
    Q_PROPERTY(QString name READ name CONSTANT)
    Q_PROPERTY(std::vector<int> sceneIds READ sceneIds CONSTANT)
    Q_PROPERTY(std::vector<int> childSpaces READ childSpaces CONSTANT)
    Q_PROPERTY(bool hasParent READ hasParent CONSTANT)
    Q_PROPERTY(uint parentSpace READ parentSpace CONSTANT)
    Q_PROPERTY(std::vector<int> siblingSpaces READ siblingSpaces CONSTANT)
    Q_PROPERTY(bool sceneRecallAvailable READ sceneRecallAvailable CONSTANT)
    Q_PROPERTY(bool intensityMasterAvailable READ intensityMasterAvailable CONSTANT)
    Q_PROPERTY(bool intensityOverrideAvailable READ intensityOverrideAvailable CONSTANT)
    Q_PROPERTY(
        bool colourTemperatureOverrideAvailable READ colourTemperatureOverrideAvailable CONSTANT)
    Q_PROPERTY(bool colourOverrideAvailable READ colourOverrideAvailable CONSTANT)
    Q_PROPERTY(bool hasAnyPageTemplate READ hasAnyPageTemplate CONSTANT)
    Q_PROPERTY(
        Touch::V1::PageTemplateOptionFlags sceneRecallOptions READ sceneRecallOptions CONSTANT)
    Q_PROPERTY(Touch::V1::PageTemplateOptionFlags intensityMasterOptions READ intensityMasterOptions
                   CONSTANT)
    Q_PROPERTY(Touch::V1::PageTemplateOptionFlags intensityOverrideOptions READ
                   intensityOverrideOptions CONSTANT)
    Q_PROPERTY(Touch::V1::PageTemplateOptionFlags colourTemperatureOverrideOptions READ
                   colourTemperatureOverrideOptions CONSTANT)
    Q_PROPERTY(Touch::V1::PageTemplateOptionFlags colourOverrideOptions READ colourOverrideOptions
                   CONSTANT)
    Q_PROPERTY(double intensityMaster READ intensityMaster WRITE setIntensityMaster NOTIFY
                   intensityMasterChanged)
    Q_PROPERTY(double intensityOverride READ intensityOverride WRITE setIntensityOverride NOTIFY
                   intensityOverrideChanged)
    Q_PROPERTY(Touch::V1::QmlColourOverride* colourOverride READ colourOverride CONSTANT)
    Q_PROPERTY(Touch::V1::QmlColourTemperatureOverride* colourTemperatureOverride READ
                   colourTemperatureOverride CONSTANT)

public:
    explicit QmlSpace(QObject* parent = nullptr);
    QmlSpace(std::shared_ptr<Touch::SpacePropertiesInterface> space,
             Touch::RemoteIntensityMaster* master,
             Touch::RemoteIntensityOverride* intensityOverride,
             Touch::RemoteColourOverride* colourOverride,
             Touch::RemoteColourTemperatureOverride* colourTemperatureOverride, QObject* parent);
    ~QmlSpace() override;

    uint spaceId() const;
    uint userNumber() const;
    QString name() const;
    std::vector<int> sceneIds() const;
    std::vector<int> childSpaces() const;
    bool hasParent() const;
    uint parentSpace() const;
    std::vector<int> siblingSpaces() const;
    bool sceneRecallAvailable() const;
    bool intensityMasterAvailable() const;
    bool intensityOverrideAvailable() const;
    bool colourTemperatureOverrideAvailable() const;
    bool colourOverrideAvailable() const;
    bool hasAnyPageTemplate() const;
    PageTemplateOptionFlags sceneRecallOptions() const;
    PageTemplateOptionFlags intensityMasterOptions() const;
    PageTemplateOptionFlags intensityOverrideOptions() const;
    PageTemplateOptionFlags colourTemperatureOverrideOptions() const;
    PageTemplateOptionFlags colourOverrideOptions() const;
    double intensityMaster() const;
    double intensityOverride() const;
    void setIntensityMaster(double value);
    void setIntensityOverride(double value);
    QmlColourOverride* colourOverride() { return &m_colourOverride; }
    QmlColourTemperatureOverride* colourTemperatureOverride()
    {
        return &m_colourTemperatureOverride;
    }

signals:
    void intensityMasterChanged(double value);
    void intensityOverrideChanged(double value);

private:
    std::shared_ptr<Touch::SpacePropertiesInterface> m_space;
    Touch::RemoteIntensityMaster* m_master = nullptr;
    Touch::RemoteIntensityOverride* m_intensityOverride = nullptr;
    QmlColourOverride m_colourOverride;
    QmlColourTemperatureOverride m_colourTemperatureOverride;
};

} // namespace V1
} // namespace Touch
