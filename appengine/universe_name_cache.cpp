#include "appengine/universe_name_cache.h"

#include "appengine/usage_tracker.h"
#include "model/controller.h"
#include "model/object_display_names.h"
#include "model/remote_device.h"
#include "model/universe.h"
#include "output/universe_display_texts.h"

#include "archive/object_access.h"
#include "archive/object_iterator.h"

namespace {

constexpr std::uint8_t remoteDmxType = 114;
constexpr std::uint8_t remoteDaliType = 115;
constexpr std::uint32_t remoteDeviceOwnerKind = 20;

bool controllerZeroMirrored()
{
    const auto controller = Archive::ConstObjectPtr<Controller>::find(0);
    return controller && controller->isDmxMirrored();
}

QString spaced(const QString& first, const QString& second)
{
    return first + QLatin1Char(' ') + second;
}

} // namespace

UniverseNameCache::UniverseNameCache(QObject* parent) : QObject(parent)
{
    // The signal's argument type, for queued connections and spies.
    qRegisterMetaType<Archive::ObjectId>("Archive::ObjectId");
}

const UniverseNameCache::Names* UniverseNameCache::namesOf(Archive::ObjectId universeId)
{
    const auto found = m_names.find(universeId);
    if (found == m_names.end())
        return nullptr;
    if (found->second.fullName.isEmpty())
        found->second = computeNames(universeId);
    return &found->second;
}

QString UniverseNameCache::fullName(Archive::ObjectId universeId)
{
    const Names* names = namesOf(universeId);
    return names ? names->fullName : QString();
}

QString UniverseNameCache::shortName(Archive::ObjectId universeId)
{
    const Names* names = namesOf(universeId);
    return names ? names->shortName : QString();
}

UniverseNameCache::Names UniverseNameCache::computeNames(Archive::ObjectId universeId) const
{
    const auto universe = Archive::ConstObjectPtr<Universe>::find(universeId);
    if (!universe)
        return {};
    const UniverseAddress& address = universe->address();
    const OutputDriverType type = address.type();
    const QString kind = outputProtocolName(std::uint16_t(type), 0);
    const QString number = universeDisplayName(universeId, true, 0);
    switch (type) {
    case OutputDriverType::Dmx: {
        const QString local = m_hasRemoteDmx ? tr("Local") + QLatin1Char(' ') : QString();
        if (controllerZeroMirrored())
            return {local + kind, kind};
        return {local + spaced(kind, number), spaced(kind, number)};
    }
    case OutputDriverType::ArtNet: {
        const QString text = artNetAddressText(std::uint16_t(address.value() & 0x7FFFu));
        return {spaced(kind, text), text};
    }
    case OutputDriverType::Kinet:
        return {number, tr("Port %1").arg(int(address.portNumber()) + 1)};
    case OutputDriverType::FqwDmx: {
        const std::uint16_t port = universe->displayNumber();
        return {tr("%1 Port %2").arg(remoteDeviceDisplayName(address.value())).arg(port),
                tr("Port %1").arg(port)};
    }
    case OutputDriverType::Dali: {
        const DaliInterfaceOwner owner = UsageTracker::findDaliInterface(address.value());
        if (owner.ownerKind == remoteDeviceOwnerKind) {
            const int port = int(owner.lineIndex) + 1;
            return {tr("%1 Port %2").arg(remoteDeviceDisplayName(owner.ownerId)).arg(port),
                    tr("Port %1").arg(port)};
        }
        if (m_hasRemoteDali)
            return {tr("Local %1").arg(kind), kind};
        return {kind, kind};
    }
    case OutputDriverType::OrlumeDovrel:
        return {kind, kind};
    default:
        return {spaced(kind, number), number};
    }
}

void UniverseNameCache::activateProject()
{
    Archive::ObjectIterator<Universe> universes;
    while (universes.next())
        m_names[universes.id()] = Names();
    updateRemoteDeviceFlags();
}

void UniverseNameCache::deactivateProject()
{
    m_names.clear();
}

void UniverseNameCache::onUniverseArrayChanged(const Archive::ArrayChangeSignal& change)
{
    if (!change.changes)
        return;
    for (const Archive::ArrayObjectChange& entry : *change.changes) {
        const Archive::ConstObjectPtr<Universe> before(entry.oldVersion);
        const Archive::ConstObjectPtr<Universe> after(entry.newVersion);
        if (after && !before)
            m_names[entry.objectId] = Names();
        else if (before && !after)
            m_names.erase(entry.objectId);
        else if (before && after &&
                 (before->address() != after->address() ||
                  before->controllerId() != after->controllerId()))
            // The names are made from the address and the owning device; stale ones go.
            invalidate(entry.objectId);
    }
}

void UniverseNameCache::onControllerChanged(const Controller& before, const Controller& after)
{
    if (after.id != 0 || before.isDmxMirrored() == after.isDmxMirrored())
        return;
    // Every DMX universe is named by controller 0's mirroring, its first one foremost.
    invalidateControllerZeroUniverse(std::uint16_t(OutputDriverType::Dmx), 0);
    std::vector<Archive::ObjectId> dmx;
    for (const auto& [id, names] : m_names) {
        const auto universe = Archive::ConstObjectPtr<Universe>::find(id);
        if (universe && universe->address().type() == OutputDriverType::Dmx &&
            !(universe->controllerId() == 0 && universe->address().value() == 0))
            dmx.push_back(id);
    }
    for (const Archive::ObjectId id : dmx)
        invalidate(id);
}

void UniverseNameCache::invalidateControllerZeroUniverse(std::uint16_t kind, std::uint32_t number)
{
    const std::uint32_t universeId =
        UsageTracker::findUniverseByAddress(0, UniverseAddress(OutputDriverType(kind), number));
    if (universeId != Archive::INVALID_OBJECT)
        invalidate(universeId);
}

void UniverseNameCache::onRemoteDevicesChanged(const Archive::ArrayChangeSignal& change)
{
    if (!change.changes)
        return;
    bool createdOrRemoved = false;
    for (const Archive::ArrayObjectChange& entry : *change.changes)
        if (entry.oldVersion.holdsObject() != entry.newVersion.holdsObject())
            createdOrRemoved = true;
    if (createdOrRemoved) {
        updateRemoteDeviceFlags();
        invalidateControllerZeroUniverse(std::uint16_t(OutputDriverType::Dmx), 0);
        invalidateControllerZeroUniverse(std::uint16_t(OutputDriverType::Dmx), 1);
        invalidateControllerZeroUniverse(std::uint16_t(OutputDriverType::Dali), 0);
    }
    onDeviceArrayChanged(change);
}

void UniverseNameCache::onDeviceArrayChanged(const Archive::ArrayChangeSignal& change)
{
    for (const Archive::ObjectId id : universesNamedAfter(change))
        invalidate(id);
}

void UniverseNameCache::invalidateAll()
{
    for (auto& [id, names] : m_names) {
        names = Names();
        emit universeNameChanged(id);
    }
}

void UniverseNameCache::invalidate(Archive::ObjectId universeId)
{
    const auto found = m_names.find(universeId);
    if (found == m_names.end())
        return;
    found->second = Names();
    emit universeNameChanged(universeId);
}

void UniverseNameCache::updateRemoteDeviceFlags()
{
    m_hasRemoteDali = false;
    m_hasRemoteDmx = false;
    Archive::ObjectIterator<RemoteDevice> devices;
    while (devices.next()) {
        const std::uint8_t type = devices.get()->deviceType();
        m_hasRemoteDali = m_hasRemoteDali || type == remoteDaliType;
        m_hasRemoteDmx = m_hasRemoteDmx || type == remoteDmxType;
    }
}
