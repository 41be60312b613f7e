#include "models/space_filter_model.h"

#include "appengine/geometry_cache.h"

#include "model/fixture_instance.h"
#include "model/station.h"

#include "archive/const_object_ptr.h"

#include "zelkor_core/app/archive_object_model.h"

namespace {

constexpr std::uint32_t filterInstanceKind = 4;
constexpr std::uint32_t filterStationKind = 50;

} // namespace

SpaceFilterModel::SpaceFilterModel(GeometryCache& geometry, QObject* parent)
    : QSortFilterProxyModel(parent), m_geometry(geometry)
{
}

void SpaceFilterModel::setFixtureInstances(const bitvector& instanceIds)
{
    replaceAccepted(spacesHoldingAny(filterInstanceKind, instanceIds));
}

void SpaceFilterModel::setStations(const bitvector& stationIds)
{
    replaceAccepted(spacesHoldingAny(filterStationKind, stationIds));
}

bitvector SpaceFilterModel::spacesHoldingAny(std::uint32_t kind, const bitvector& ids) const
{
    // The cache answers the spaces holding every object of a set; asked one object at a time,
    // the answers together are the spaces holding any of them. An id without an object is
    // skipped: to the cache it would be an empty set, which every space holds.
    bitvector spaces(spaceBits);
    bitvector one(ids.size());
    for (std::size_t id : Zelkor::setBitIds(ids)) {
        const bool exists = kind == filterInstanceKind
                                ? bool(Archive::ConstObjectPtr<FixtureInstance>::find(id))
                                : bool(Archive::ConstObjectPtr<Station>::find(id));
        if (!exists)
            continue;
        one.set(id);
        bitvector holding = m_geometry.getContainingSpaceIds(kind, one);
        one.reset(id);
        holding.resize(spaceBits);
        spaces |= holding;
    }
    return spaces;
}

void SpaceFilterModel::setPoints(const std::vector<QPointF>& points, std::uint32_t spaceId)
{
    bitvector spaces = m_geometry.getContainingSpaceIds(points);
    Zelkor::setBit(spaces, spaceId, false);
    replaceAccepted(std::move(spaces));
}

void SpaceFilterModel::replaceAccepted(bitvector spaces)
{
    // The set keeps its width whatever the cache answered.
    spaces.resize(spaceBits);
    if (spaces == m_accepted)
        return;
    m_accepted = std::move(spaces);
    invalidate();
}

bool SpaceFilterModel::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const
{
    const QAbstractItemModel* source = sourceModel();
    if (!source)
        return false;
    bool ok = false;
    const qint64 id = source->index(sourceRow, 0, sourceParent)
                          .data(ArchiveObjectModel::ObjectIdRole)
                          .toLongLong(&ok);
    return ok && id >= 0 && Zelkor::testBit(m_accepted, std::size_t(id));
}
