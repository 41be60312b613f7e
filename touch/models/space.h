// A space on a touch station: its scenes and child spaces, the pages the station offers for it,
// and the remote master and overrides its sliders bind to. The parent is held weakly, so a child
// outlives a removed parent as a space without a parent.
#pragma once

#include "touch/models/fixture_container.h"
#include "touch/models/page_template_search.h"
#include "touch/models/remote_colour_override.h"
#include "touch/models/remote_colour_temperature_override.h"
#include "touch/models/remote_intensity_master.h"
#include "touch/models/remote_intensity_override.h"
#include "touch/models/space_properties_interface.h"

#include "touch/base/abstract_comms_interface.h"
#include "touch/base/project_data.h"

#include <memory>

namespace Touch {

class Space : public SpacePropertiesInterface, public FixtureContainer
{
    Q_OBJECT

public:
    Space(int spaceId, const SpaceEntry& entry, PageTemplateEntries entries,
          std::weak_ptr<Space> parentSpace, QObject* parent = nullptr);
    ~Space() override;

    int spaceId() const override { return m_spaceId; }
    int userNumber() const override { return m_userNumber; }
    int sortNumber() const override { return m_sortNumber; }
    const QString& name() const override { return m_name; }
    const QColor& colour() const override { return m_colour; }
    bool sceneRecallAvailable() const override;
    PageTemplateOptionFlags sceneRecallOptions() const override;
    bool intensityMasterAvailable() const override;
    PageTemplateOptionFlags intensityMasterOptions() const override;
    bool intensityOverrideAvailable() const override;
    PageTemplateOptionFlags intensityOverrideOptions() const override;
    bool colourTemperatureOverrideAvailable() const override;
    PageTemplateOptionFlags colourTemperatureOverrideOptions() const override;
    bool colourOverrideAvailable() const override;
    PageTemplateOptionFlags colourOverrideOptions() const override;
    bool hasAnyPageTemplate() const override;
    bool hasParent() const override;
    int parentSpace() const override;
    const std::vector<int>& childSpaces() const override { return m_childSpaces; }
    std::vector<int> siblingSpaces() const override;
    const std::vector<int>& sceneIds() const override { return m_sceneIds; }

    void setIntensityMaster(double level) override;
    void setIntensityOverride(double level) override;
    void setColourOverride(QColor colour, double intensity) override;
    void setColourTemperatureOverride(double intensity, double colourTemperature) override;

    // Each made when first asked for: a station's spaces are many and a theme binds to few.
    RemoteIntensityMaster& intensityMaster() { return made(m_intensityMaster); }
    RemoteIntensityOverride& intensityOverride() { return made(m_intensityOverride); }
    RemoteColourOverride& colourOverride() { return made(m_colourOverride); }
    RemoteColourTemperatureOverride& colourTemperatureOverride()
    {
        return made(m_colourTemperatureOverride);
    }
    // Intensity override, colour override, colour-temperature override to "none"; the master
    // stays.
    void resetOverrides();
    // The master to 1.0, then the overrides.
    void resetRemoteValues();

    void setCommsInterface(std::shared_ptr<AbstractCommsInterface> comms);

private:
    template <class T> T& made(std::unique_ptr<T>& slot)
    {
        if (!slot)
            slot = std::make_unique<T>(this);
        return *slot;
    }

    int m_spaceId;
    int m_userNumber;
    int m_sortNumber;
    QString m_name;
    QColor m_colour;
    PageTemplateEntries m_entries;
    std::weak_ptr<Space> m_parent;
    std::vector<int> m_sceneIds;
    std::vector<int> m_childSpaces;
    std::unique_ptr<RemoteIntensityMaster> m_intensityMaster;
    std::unique_ptr<RemoteIntensityOverride> m_intensityOverride;
    std::unique_ptr<RemoteColourOverride> m_colourOverride;
    std::unique_ptr<RemoteColourTemperatureOverride> m_colourTemperatureOverride;
    // Released first on destruction, before the overrides.
    std::shared_ptr<AbstractCommsInterface> m_comms;
};

} // namespace Touch
