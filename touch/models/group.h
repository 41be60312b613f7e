// A fixture group on a touch station, with its override pages and the remote overrides its
// sliders bind to. Local override changes go to the controller through the comms interface.
#pragma once

#include "touch/models/fixture_container.h"
#include "touch/models/group_properties_interface.h"
#include "touch/models/page_template_search.h"
#include "touch/models/remote_colour_override.h"
#include "touch/models/remote_colour_temperature_override.h"
#include "touch/models/remote_intensity_override.h"

#include "touch/base/abstract_comms_interface.h"
#include "touch/base/project_data.h"

#include <memory>

namespace Touch {

class Group : public GroupPropertiesInterface, public FixtureContainer
{
    Q_OBJECT

public:
    Group(int groupId, const GroupEntry& entry, PageTemplateEntries entries, int parentSpace,
          QObject* parent = nullptr);
    ~Group() override;

    int groupId() const override { return m_groupId; }
    const QString& name() const override { return m_name; }
    const QColor& colour() const override { return m_colour; }
    int userNumber() const override { return m_userNumber; }
    bool intensityOverrideAvailable() const override;
    PageTemplateOptionFlags intensityOverrideOptions() const override;
    bool colourTemperatureOverrideAvailable() const override;
    PageTemplateOptionFlags colourTemperatureOverrideOptions() const override;
    bool colourOverrideAvailable() const override;
    PageTemplateOptionFlags colourOverrideOptions() const override;
    bool hasAnyPageTemplate() const override;
    int parentSpace() const override { return m_parentSpace; }

    void setIntensityMaster(double level) override;
    void setIntensityOverride(double level) override;
    void setColourOverride(QColor colour, double intensity) override;
    void setColourTemperatureOverride(double intensity, double colourTemperature) override;

    RemoteIntensityOverride& intensityOverride() { return *m_intensityOverride; }
    RemoteColourOverride& colourOverride() { return *m_colourOverride; }
    RemoteColourTemperatureOverride& colourTemperatureOverride()
    {
        return *m_colourTemperatureOverride;
    }
    // Intensity override, colour override, colour-temperature override, each to "none".
    void resetOverrides();

    void setCommsInterface(std::shared_ptr<AbstractCommsInterface> comms);

private:
    int m_groupId;
    QString m_name;
    QColor m_colour;
    int m_userNumber;
    PageTemplateEntries m_entries;
    int m_parentSpace;
    std::unique_ptr<RemoteIntensityOverride> m_intensityOverride;
    std::unique_ptr<RemoteColourOverride> m_colourOverride;
    std::unique_ptr<RemoteColourTemperatureOverride> m_colourTemperatureOverride;
    // Released first on destruction, before the overrides.
    std::shared_ptr<AbstractCommsInterface> m_comms;
};

} // namespace Touch
