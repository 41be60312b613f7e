#include "touch/models/space.h"

namespace Touch {

Space::Space(int spaceId, const SpaceEntry& entry, PageTemplateEntries entries,
             std::weak_ptr<Space> parentSpace, QObject* parent)
    : SpacePropertiesInterface(parent), m_spaceId(spaceId), m_userNumber(entry.userNumber),
      m_sortNumber(entry.sortOrder), m_name(entry.name),
      m_colour(QColor::fromRgb(entry.colour | 0xFF000000u)), m_entries(std::move(entries)),
      m_parent(std::move(parentSpace))
{
    m_sceneIds.reserve(entry.scenes.size());
    for (const auto& scene : entry.scenes)
        m_sceneIds.push_back(int(scene.first));
    m_childSpaces.assign(entry.childSpaces.begin(), entry.childSpaces.end());
}

Space::~Space() = default;

bool Space::sceneRecallAvailable() const
{
    return hasPageTemplate(m_entries, PageTemplateType::SceneRecall);
}

PageTemplateOptionFlags Space::sceneRecallOptions() const
{
    return pageTemplateOptions(m_entries, PageTemplateType::SceneRecall);
}

bool Space::intensityMasterAvailable() const
{
    return hasPageTemplate(m_entries, PageTemplateType::IntensityMaster);
}

PageTemplateOptionFlags Space::intensityMasterOptions() const
{
    return pageTemplateOptions(m_entries, PageTemplateType::IntensityMaster);
}

bool Space::intensityOverrideAvailable() const
{
    return hasPageTemplate(m_entries, PageTemplateType::IntensityOverride);
}

PageTemplateOptionFlags Space::intensityOverrideOptions() const
{
    return pageTemplateOptions(m_entries, PageTemplateType::IntensityOverride);
}

bool Space::colourTemperatureOverrideAvailable() const
{
    return hasPageTemplate(m_entries, PageTemplateType::ColourTemperatureOverride);
}

PageTemplateOptionFlags Space::colourTemperatureOverrideOptions() const
{
    return pageTemplateOptions(m_entries, PageTemplateType::ColourTemperatureOverride);
}

bool Space::colourOverrideAvailable() const
{
    return hasPageTemplate(m_entries, PageTemplateType::ColourOverride);
}

PageTemplateOptionFlags Space::colourOverrideOptions() const
{
    return pageTemplateOptions(m_entries, PageTemplateType::ColourOverride);
}

bool Space::hasAnyPageTemplate() const
{
    return sceneRecallAvailable() || intensityMasterAvailable() || intensityOverrideAvailable() ||
           colourTemperatureOverrideAvailable() || colourOverrideAvailable();
}

bool Space::hasParent() const
{
    return !m_parent.expired();
}

int Space::parentSpace() const
{
    const auto parent = m_parent.lock();
    return parent ? parent->spaceId() : -1;
}

std::vector<int> Space::siblingSpaces() const
{
    if (const auto parent = m_parent.lock())
        return parent->childSpaces();
    return {spaceId()};
}

void Space::setIntensityMaster(double level)
{
    if (m_comms)
        m_comms->setSpaceIntensityMaster(SpaceId(spaceId()), level);
}

void Space::setIntensityOverride(double level)
{
    if (m_comms)
        m_comms->setSpaceIntensityOverride(SpaceId(spaceId()), level);
}

void Space::setColourOverride(QColor colour, double intensity)
{
    if (m_comms)
        m_comms->setSpaceColourOverride(SpaceId(spaceId()), colour, intensity);
}

void Space::setColourTemperatureOverride(double intensity, double colourTemperature)
{
    if (m_comms)
        m_comms->setSpaceColourTemperatureOverride(SpaceId(spaceId()), intensity,
                                                   colourTemperature);
}

// One not made yet holds its reset value already.
void Space::resetOverrides()
{
    if (m_intensityOverride)
        m_intensityOverride->reset();
    if (m_colourOverride)
        m_colourOverride->reset();
    if (m_colourTemperatureOverride)
        m_colourTemperatureOverride->reset();
}

void Space::resetRemoteValues()
{
    if (m_intensityMaster)
        m_intensityMaster->reset();
    resetOverrides();
}

void Space::setCommsInterface(std::shared_ptr<AbstractCommsInterface> comms)
{
    m_comms = std::move(comms);
}

} // namespace Touch
