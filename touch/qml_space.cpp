#include "touch/qml_space.h"

#include "touch/qml_enum_conversions.h"

#include "touch/models/remote_intensity_master.h"
#include "touch/models/remote_intensity_override.h"
#include "touch/models/space_properties_interface.h"

namespace Touch {
namespace V1 {

QmlSpace::QmlSpace(QObject* parent) : QObject(parent) {}

QmlSpace::QmlSpace(std::shared_ptr<Touch::SpacePropertiesInterface> space,
                   Touch::RemoteIntensityMaster* master,
                   Touch::RemoteIntensityOverride* intensityOverride,
                   Touch::RemoteColourOverride* colourOverride,
                   Touch::RemoteColourTemperatureOverride* colourTemperatureOverride,
                   QObject* parent)
    : QObject(parent), m_space(std::move(space)), m_master(master),
      m_intensityOverride(intensityOverride), m_colourOverride(colourOverride),
      m_colourTemperatureOverride(colourTemperatureOverride)
{
    if (m_master)
        connect(m_master, &RemoteIntensityMaster::valueChanged, this,
                &QmlSpace::intensityMasterChanged);
    if (m_intensityOverride)
        connect(m_intensityOverride, &RemoteIntensityOverride::valueChanged, this,
                &QmlSpace::intensityOverrideChanged);
}

QmlSpace::~QmlSpace() = default;

uint QmlSpace::spaceId() const
{
    return m_space ? uint(m_space->spaceId()) : uint(-1);
}

uint QmlSpace::userNumber() const
{
    return m_space ? uint(m_space->userNumber()) : uint(-1);
}

QString QmlSpace::name() const
{
    return m_space ? m_space->name() : QStringLiteral("Invalid Space");
}

std::vector<int> QmlSpace::sceneIds() const
{
    return m_space ? m_space->sceneIds() : std::vector<int>();
}

std::vector<int> QmlSpace::childSpaces() const
{
    return m_space ? m_space->childSpaces() : std::vector<int>();
}

bool QmlSpace::hasParent() const
{
    return m_space && m_space->hasParent();
}

uint QmlSpace::parentSpace() const
{
    return m_space ? uint(m_space->parentSpace()) : uint(-1);
}

std::vector<int> QmlSpace::siblingSpaces() const
{
    return m_space ? m_space->siblingSpaces() : std::vector<int>();
}

bool QmlSpace::sceneRecallAvailable() const
{
    return m_space && m_space->sceneRecallAvailable();
}

bool QmlSpace::intensityMasterAvailable() const
{
    return m_space && m_space->intensityMasterAvailable();
}

bool QmlSpace::intensityOverrideAvailable() const
{
    return m_space && m_space->intensityOverrideAvailable();
}

bool QmlSpace::colourTemperatureOverrideAvailable() const
{
    return m_space && m_space->colourTemperatureOverrideAvailable();
}

bool QmlSpace::colourOverrideAvailable() const
{
    return m_space && m_space->colourOverrideAvailable();
}

bool QmlSpace::hasAnyPageTemplate() const
{
    return m_space && m_space->hasAnyPageTemplate();
}

PageTemplateOptionFlags QmlSpace::sceneRecallOptions() const
{
    return m_space ? toQml(m_space->sceneRecallOptions()) : PageTemplateOptionFlags();
}

PageTemplateOptionFlags QmlSpace::intensityMasterOptions() const
{
    return m_space ? toQml(m_space->intensityMasterOptions()) : PageTemplateOptionFlags();
}

PageTemplateOptionFlags QmlSpace::intensityOverrideOptions() const
{
    return m_space ? toQml(m_space->intensityOverrideOptions()) : PageTemplateOptionFlags();
}

PageTemplateOptionFlags QmlSpace::colourTemperatureOverrideOptions() const
{
    return m_space ? toQml(m_space->colourTemperatureOverrideOptions()) : PageTemplateOptionFlags();
}

PageTemplateOptionFlags QmlSpace::colourOverrideOptions() const
{
    return m_space ? toQml(m_space->colourOverrideOptions()) : PageTemplateOptionFlags();
}

double QmlSpace::intensityMaster() const
{
    return m_master ? m_master->level().value() : RemoteIntensityMaster::neutralLevel;
}

double QmlSpace::intensityOverride() const
{
    return m_intensityOverride ? m_intensityOverride->level().value() : -1.0;
}

void QmlSpace::setIntensityMaster(double value)
{
    if (m_master)
        m_master->level().setValue(value);
}

void QmlSpace::setIntensityOverride(double value)
{
    if (m_intensityOverride)
        m_intensityOverride->level().setValue(value);
}

} // namespace V1
} // namespace Touch
