#include "models/tovik_universe_proxy_model.h"

#include "appengine/universe_name_cache.h"

#include "model/kinet_power_supply.h"
#include "model/output_driver_type.h"
#include "model/remote_device.h"

#include "archive/object_access.h"

#include "zelkor_widgets/action_tool_tip.h"

#include <QKeySequence>
#include <QTimer>

namespace {

constexpr int universeIdRole = Qt::UserRole + 1;
constexpr int driverTypeRole = Qt::UserRole + 5;
constexpr int carrierRole = Qt::UserRole + 8;
constexpr std::uint32_t controllerDali = 0xFFFFFFFFu;

std::uint32_t uintOf(const QVariant& value)
{
    bool ok = false;
    const uint number = value.toUInt(&ok);
    return ok ? number : 0u;
}

// A remote device or power supply that no longer exists owns nothing: kind -1, "Unknown".
TovikUniverseOwner remoteDeviceOwner(std::uint32_t deviceId)
{
    if (const auto device = Archive::findObject<RemoteDevice>(deviceId))
        return TovikUniverseOwner::forRemoteDevice(*device);
    return TovikUniverseOwner::forDriverType(0);
}

} // namespace

TovikUniverseProxyModel::TovikUniverseProxyModel(UniverseNameCache* cache, QObject* parent)
    : QIdentityProxyModel(parent), m_cache(cache), m_timer(new QTimer(this))
{
    TovikUniverseOwner::metaTypeId();
    m_timer->setSingleShot(true);
    m_timer->setInterval(0);
    connect(m_timer, &QTimer::timeout, this, &TovikUniverseProxyModel::announceNames);
    if (m_cache)
        connect(m_cache, &UniverseNameCache::universeNameChanged, this, [this] {
            if (!m_timer->isActive())
                m_timer->start();
        });
}

void TovikUniverseProxyModel::announceNames()
{
    const int rows = rowCount();
    if (rows > 0)
        emit dataChanged(index(0, 0), index(rows - 1, 0), {});
}

TovikUniverseOwner TovikUniverseProxyModel::ownerOf(const QModelIndex& sourceIndex)
{
    const QVariant type = sourceIndex.data(driverTypeRole);
    const std::uint16_t driverType =
        type.canConvert<OutputDriverType>() ? std::uint16_t(type.value<OutputDriverType>()) : 0;
    const std::uint32_t carrier = uintOf(sourceIndex.data(carrierRole));
    switch (OutputDriverType(driverType)) {
    case OutputDriverType::Dmx:
    case OutputDriverType::OrlumeDovrel:
        return TovikUniverseOwner::local();
    case OutputDriverType::ArtNet:
    case OutputDriverType::Sacn:
        return TovikUniverseOwner::forDriverType(driverType);
    case OutputDriverType::Kinet:
        if (const auto supply = Archive::findObject<KinetPowerSupply>(carrier))
            return TovikUniverseOwner::forPowerSupply(*supply);
        return TovikUniverseOwner::forDriverType(0);
    case OutputDriverType::FqwDmx:
        return remoteDeviceOwner(carrier);
    case OutputDriverType::Dali:
        return carrier == controllerDali ? TovikUniverseOwner::local() : remoteDeviceOwner(carrier);
    default:
        return TovikUniverseOwner::forDriverType(0);
    }
}

QVariant TovikUniverseProxyModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid))
        return QVariant();
    if (role == Qt::DisplayRole || role == Qt::ToolTipRole) {
        const Archive::ObjectId id = uintOf(index.data(universeIdRole));
        if (role == Qt::DisplayRole)
            return m_cache ? m_cache->shortName(id) : QString();
        return makeActionToolTip(m_cache ? m_cache->fullName(id) : QString(), QKeySequence(),
                                 QString());
    }
    if (role == ownerRole)
        return QVariant::fromValue(ownerOf(mapToSource(index)));
    return QIdentityProxyModel::data(index, role);
}
