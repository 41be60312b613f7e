#include "touch/models/group.h"

namespace Touch {

Group::Group(int groupId, const GroupEntry& entry, PageTemplateEntries entries, int parentSpace,
             QObject* parent)
    : GroupPropertiesInterface(parent), m_groupId(groupId), m_name(entry.name),
      m_colour(QColor::fromRgb(entry.colour | 0xFF000000u)), m_userNumber(entry.userNumber),
      m_entries(std::move(entries)), m_parentSpace(parentSpace),
      m_intensityOverride(std::make_unique<RemoteIntensityOverride>(this)),
      m_colourOverride(std::make_unique<RemoteColourOverride>(this)),
      m_colourTemperatureOverride(std::make_unique<RemoteColourTemperatureOverride>(this))
{
}

Group::~Group() = default;

bool Group::intensityOverrideAvailable() const
{
    return hasPageTemplate(m_entries, PageTemplateType::IntensityOverride);
}

PageTemplateOptionFlags Group::intensityOverrideOptions() const
{
    return pageTemplateOptions(m_entries, PageTemplateType::IntensityOverride);
}

bool Group::colourTemperatureOverrideAvailable() const
{
    return hasPageTemplate(m_entries, PageTemplateType::ColourTemperatureOverride);
}

PageTemplateOptionFlags Group::colourTemperatureOverrideOptions() const
{
    return pageTemplateOptions(m_entries, PageTemplateType::ColourTemperatureOverride);
}

bool Group::colourOverrideAvailable() const
{
    return hasPageTemplate(m_entries, PageTemplateType::ColourOverride);
}

PageTemplateOptionFlags Group::colourOverrideOptions() const
{
    return pageTemplateOptions(m_entries, PageTemplateType::ColourOverride);
}

bool Group::hasAnyPageTemplate() const
{
    return intensityOverrideAvailable() || colourTemperatureOverrideAvailable() ||
           colourOverrideAvailable();
}

void Group::setIntensityMaster(double) {}

void Group::setIntensityOverride(double level)
{
    if (m_comms)
        m_comms->setGroupIntensityOverride(GroupId(groupId()), level);
}

void Group::setColourOverride(QColor colour, double intensity)
{
    if (m_comms)
        m_comms->setGroupColourOverride(GroupId(groupId()), colour, intensity);
}

void Group::setColourTemperatureOverride(double intensity, double colourTemperature)
{
    if (m_comms)
        m_comms->setGroupColourTemperatureOverride(GroupId(groupId()), intensity,
                                                   colourTemperature);
}

void Group::resetOverrides()
{
    m_intensityOverride->reset();
    m_colourOverride->reset();
    m_colourTemperatureOverride->reset();
}

void Group::setCommsInterface(std::shared_ptr<AbstractCommsInterface> comms)
{
    m_comms = std::move(comms);
}

} // namespace Touch
