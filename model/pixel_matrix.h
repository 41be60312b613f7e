// A rectangular grid of cells onto which whole fixtures or single fixture elements are placed;
// effects render per cell and the frame-array build turns the occupied cells into element
// output. Every space and every space group with a sampler owns one, under its fixture sampler's
// id, which the sampler mapping fills. Kept in typed array 8.
//
// The occupancy (which element sits in which cell) is derived: the edit operations keep it
// current, and it is rebuilt from the default database whenever it is read while it was made for
// another size than the matrix has (as after loading).
#pragma once

#include "model/pixel_occupancy.h"
#include "model/pixmat_fixture_info.h"

#include "scheduling/user_object_id.h"

#include "archive/array_id_for_type.h"
#include "archive/object_base.h"

#include <boost/dynamic_bitset.hpp>

#include <QRect>
#include <QSize>
#include <QString>

#include <cstdint>
#include <vector>

class PixelMatrix : public Archive::ObjectBase
{
public:
    using Key = PixmatFixtureInfo::Key;
    using Placements = PixelOccupancy::Placements;
    using ElementFilter = PixelOccupancy::ElementFilter;
    using Bits = boost::dynamic_bitset<std::uint64_t>;

    static int staticTypeCode() { return 128; }

    const UserObjectId& userId() const { return m_userId; }
    void setUserId(const UserObjectId& userId) { m_userId = userId; }
    const QString& getUserName() const { return m_userId.name(); }
    void setUserName(const QString& name) { m_userId.setName(name); }
    QSize getSize() const { return m_size; }
    // Sets the size and re-partitions the occupancy for it.
    void setSize(const QSize& size);
    std::uint32_t auxValue() const { return m_auxValue; }
    void setAuxValue(std::uint32_t value) { m_auxValue = value; }

    const Placements& fixtures() const { return m_fixtures; }
    // Size (-1, -1), no placements, no occupancy.
    void clear();
    // Inserts a placement whose key is not present yet and enters its occupants (default
    // database, no filter); a placement whose key is present is left as it is.
    void addFixture(const PixmatFixtureInfo& placement);
    void removeFixture(const Key& key);
    bool hasFixture(const Key& key) const;
    // A copy of the placement, or an empty record with both ids 0xFFFFFFFF.
    PixmatFixtureInfo getFixture(const Key& key) const;
    // The placements of the key's fixture whose element is the key's or a single element.
    std::vector<PixmatFixtureInfo> getFixturesOf(const Key& key) const;
    void moveFixtures(const std::vector<Key>& keys, const QPoint& offset);
    // Turns a placement of more than one cell.
    void setFixtureAngle(const Key& key, std::uint16_t angle);
    // The union of the cells of all placements; a null rectangle without any.
    QRect getPixelBounds() const;
    // Moves the content so that the rectangle starts at cell (0, 0) and sizes the matrix to it.
    void cropToRect(const QRect& rect);

    // The occupancy, rebuilt first when it was made for another size.
    const PixelOccupancy& occupancy() const;
    int getOccupiedCellCount() const;
    // Sets the bit of every element that occupies a cell inside the matrix.
    void markInsideElements(Bits& elements) const;
    // Rebuilds the occupancy for the current size, with the objects of the database.
    void rebuildOccupancy(int dbId, const ElementFilter& filter);

    void streamIn(InStream& in) override;
    void streamOut(OutStream& out) const override;
    int typeCode() const override { return staticTypeCode(); }
    PixelMatrix* clone() const override;

private:
    void movePlacement(PixmatFixtureInfo& placement, const QPoint& offset);

    UserObjectId m_userId;
    QSize m_size{50, 50};
    Placements m_fixtures;
    std::uint32_t m_auxValue = 4;
    mutable PixelOccupancy m_occupancy;
};

template <> inline Archive::ArrayId getArrayIdForType<PixelMatrix>()
{
    return 8;
}

// Rebuilds the occupancy of every pixel matrix of the database, inside the caller's edit
// transaction; only matrices whose occupancy comes out different are edited.
void rebuildAllPixelMatrices(int dbId, const PixelMatrix::ElementFilter& filter);

// The name of a committed matrix, or, when it has none, "Pixel Matrix" and its number (the
// flag, when given, then set); empty for INVALID_OBJECT or a missing matrix.
QString pixelMatrixDisplayName(std::uint32_t id, int dbId = 0, bool* defaulted = nullptr);
