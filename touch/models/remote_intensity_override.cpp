#include "touch/models/remote_intensity_override.h"

#include "touch/models/fixture_container.h"
#include "touch/models/remote_level_send.h"

namespace Touch {

RemoteIntensityOverride::RemoteIntensityOverride(FixtureContainer* container, QObject* parent)
    : QObject(parent), RemoteFixtureProperty<double>(container, noOverride)
{
    connect(&m_remote, &ValueChangeEmitter::valueChanged, this, [this] {
        if (isLocalLevelChange(m_remote))
            m_container->setIntensityOverride(m_remote.value());
        emit valueChanged(m_remote.value());
    });
}

void RemoteIntensityOverride::reset()
{
    m_remote.setRemoteValue(noOverride);
}

} // namespace Touch
