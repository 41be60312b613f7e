#include "touch/models/remote_intensity_master.h"

#include "touch/models/fixture_container.h"
#include "touch/models/remote_level_send.h"

namespace Touch {

RemoteIntensityMaster::RemoteIntensityMaster(FixtureContainer* container, QObject* parent)
    : QObject(parent), RemoteFixtureProperty<double>(container, neutralLevel)
{
    connect(&m_remote, &ValueChangeEmitter::valueChanged, this, [this] {
        if (isLocalLevelChange(m_remote))
            m_container->setIntensityMaster(m_remote.value());
        emit valueChanged(m_remote.value());
    });
}

void RemoteIntensityMaster::reset()
{
    m_remote.setRemoteValue(neutralLevel);
}

} // namespace Touch
