#include "protocols/rdm_universe_comms_interface.h"

namespace {

RdmUniverseCommsInterface::Factory& installedFactory()
{
    static RdmUniverseCommsInterface::Factory factory;
    return factory;
}

} // namespace

void RdmUniverseCommsInterface::setFactory(Factory factory)
{
    installedFactory() = std::move(factory);
}

std::shared_ptr<RdmUniverseCommsInterface> RdmUniverseCommsInterface::create(QObject& nodes)
{
    Rdm::registerMetaTypes();
    if (const Factory& factory = installedFactory())
        if (std::shared_ptr<RdmUniverseCommsInterface> made = factory(nodes))
            return made;
    return std::make_shared<RdmUniverseCommsInterface>();
}

void RdmUniverseCommsInterface::setNode(std::uint8_t, const QString&) {}

bool RdmUniverseCommsInterface::identify(const Rdm::DeviceId&, bool)
{
    return false;
}

bool RdmUniverseCommsInterface::setStartAddress(const Rdm::DeviceId&, unsigned)
{
    return false;
}

bool RdmUniverseCommsInterface::setPersonality(const Rdm::DeviceId&, unsigned)
{
    return false;
}

QString RdmUniverseCommsInterface::personalityDescription(const Rdm::DeviceVariant&, unsigned) const
{
    return tr("Unknown");
}

QString RdmUniverseCommsInterface::modelDescription(const Rdm::DeviceVariant&) const
{
    return QString();
}
