// The derived index of a pixel matrix: which fixture elements sit in which cell. Cells inside
// the matrix (0 <= x < width, 0 <= y < height of `bounds`) and the occupied cells outside it are
// kept apart, each ordered by y, then x; a cell lists its occupants in the order they came and
// disappears when its last occupant leaves. Never persisted: the matrix rebuilds it when its
// `bounds` differ from the matrix size, and its edit operations keep it current.
#pragma once

#include "model/pixmat_fixture_info.h"

#include <QPoint>
#include <QSize>

#include <cstdint>
#include <functional>
#include <map>
#include <vector>

struct PixelOccupant
{
    std::uint32_t fixtureId = 0;
    std::uint32_t elementId = 0;

    bool operator==(const PixelOccupant& other) const
    {
        return fixtureId == other.fixtureId && elementId == other.elementId;
    }
    bool operator!=(const PixelOccupant& other) const { return !(*this == other); }
};

class PixelOccupancy
{
public:
    // Orders cells by y, then x.
    struct CellOrder
    {
        bool operator()(const QPoint& a, const QPoint& b) const
        {
            return a.y() != b.y() ? a.y() < b.y() : a.x() < b.x();
        }
    };
    using Cells = std::map<QPoint, std::vector<PixelOccupant>, CellOrder>;
    using Placements = std::map<PixmatFixtureInfo::Key, PixmatFixtureInfo>;
    // Answers false for the element ids that must stay out of the occupancy.
    using ElementFilter = std::function<bool(std::uint32_t)>;

    const Cells& inside() const { return m_inside; }
    const Cells& outside() const { return m_outside; }
    QSize bounds() const { return m_bounds; }
    int hiddenCount() const { return m_hiddenCount; }
    bool isBuiltFor(const QSize& size) const { return m_bounds == size; }
    bool operator==(const PixelOccupancy& other) const
    {
        return m_bounds == other.m_bounds && m_hiddenCount == other.m_hiddenCount &&
               m_inside == other.m_inside && m_outside == other.m_outside;
    }
    bool operator!=(const PixelOccupancy& other) const { return !(*this == other); }
    bool isInside(const QPoint& cell) const;

    // No cells, no hidden occupants, bounds (-1, -1).
    void clear();
    // Bounds become size, then every placement is added.
    void rebuild(const QSize& size, const Placements& placements, int dbId,
                 const ElementFilter& filter);
    // Enters the occupants of a placement (fixture and model as the calling thread sees them in
    // the database); a missing fixture or model adds nothing.
    void add(const PixmatFixtureInfo& placement, int dbId, const ElementFilter& filter);
    // Takes out, from the default database's view, what `add` entered for the placement.
    void remove(const PixmatFixtureInfo& placement);
    // Moves the occupants of a placement by offset (before the placement itself moves).
    void move(const PixmatFixtureInfo& placement, const QPoint& offset);
    // Re-partitions the cells for a new matrix size; bounds become size.
    void resize(const QSize& size);
    // Removes the first equal occupant of the cell; false when it has none.
    bool removeOccupant(const QPoint& cell, const PixelOccupant& occupant);

private:
    void append(const QPoint& cell, const PixelOccupant& occupant);

    Cells m_inside;
    Cells m_outside;
    QSize m_bounds{-1, -1};
    int m_hiddenCount = 0;
};
