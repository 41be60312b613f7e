#include "touch/qml_group.h"

#include "touch/models/group_properties_interface.h"
#include "touch/models/remote_intensity_override.h"

namespace Touch {
namespace V1 {

QmlGroup::QmlGroup(QObject* parent) : QObject(parent) {}

QmlGroup::QmlGroup(std::shared_ptr<Touch::GroupPropertiesInterface> group,
                   Touch::RemoteIntensityOverride* intensityOverride,
                   Touch::RemoteColourOverride* colourOverride,
                   Touch::RemoteColourTemperatureOverride* colourTemperatureOverride,
                   QObject* parent)
    : QObject(parent), m_group(std::move(group)), m_intensityOverride(intensityOverride),
      m_colourOverride(colourOverride), m_colourTemperatureOverride(colourTemperatureOverride)
{
    if (m_intensityOverride)
        connect(m_intensityOverride, &RemoteIntensityOverride::valueChanged, this,
                &QmlGroup::intensityOverrideChanged);
}

QmlGroup::~QmlGroup() = default;

uint QmlGroup::groupId() const
{
    return m_group ? uint(m_group->groupId()) : uint(-1);
}

uint QmlGroup::userNumber() const
{
    return m_group ? uint(m_group->userNumber()) : uint(-1);
}

QString QmlGroup::name() const
{
    return m_group ? m_group->name() : QString();
}

uint QmlGroup::parentSpace() const
{
    return m_group ? uint(m_group->parentSpace()) : uint(-1);
}

bool QmlGroup::intensityOverrideAvailable() const
{
    return m_group && m_group->intensityOverrideAvailable();
}

bool QmlGroup::colourTemperatureOverrideAvailable() const
{
    return m_group && m_group->colourTemperatureOverrideAvailable();
}

bool QmlGroup::colourOverrideAvailable() const
{
    return m_group && m_group->colourOverrideAvailable();
}

bool QmlGroup::hasAnyPageTemplate() const
{
    return m_group && m_group->hasAnyPageTemplate();
}

double QmlGroup::intensityOverride() const
{
    return m_intensityOverride ? m_intensityOverride->level().value() : -1.0;
}

void QmlGroup::setIntensityOverride(double value)
{
    if (m_intensityOverride)
        m_intensityOverride->level().setValue(value);
}

} // namespace V1
} // namespace Touch
