// A filter proxy over the space list that keeps the spaces containing any of given fixture
// instances, stations or plan points. A fresh filter shows nothing until a set is given; space ids
// at or beyond 30 are never shown.
#pragma once

#include "zelkor_core/containers/bitvector.h"

#include <QPointF>
#include <QSortFilterProxyModel>

#include <cstdint>
#include <vector>

class GeometryCache;

class SpaceFilterModel : public QSortFilterProxyModel
{
    Q_OBJECT
public:
    static constexpr std::size_t spaceBits = 30;

    explicit SpaceFilterModel(GeometryCache& geometry, QObject* parent = nullptr);

    // Each re-filters only when the new set differs from the shown one.
    void setFixtureInstances(const bitvector& instanceIds);
    void setStations(const bitvector& stationIds);
    // The spaces containing any of the points, and the given space when it fits the set.
    void setPoints(const std::vector<QPointF>& points, std::uint32_t spaceId);

    const bitvector& acceptedSpaces() const { return m_accepted; }

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

private:
    void replaceAccepted(bitvector spaces);
    bitvector spacesHoldingAny(std::uint32_t kind, const bitvector& ids) const;

    GeometryCache& m_geometry;
    bitvector m_accepted{spaceBits};
};
