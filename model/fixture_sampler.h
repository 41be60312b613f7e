// The grid a space or a space group lays over its plan to decide in which cell of its pixel
// matrix each element of its fixtures lands. The sampler shares its object id with the pixel
// matrix it fills and with the owner's link to both. What the user has not set (the geometry,
// the grid, or both) comes from a best fit over the sampled fixtures (`FixtureSamplerCache`).
// Kept in typed array 49.
#pragma once

#include "model/fixture_sampler_geometry.h"

#include "archive/array_id_for_type.h"
#include "archive/object_base.h"

#include <cstdint>

class FixtureSampler : public Archive::ObjectBase
{
public:
    struct Grid
    {
        std::uint16_t rows = 1;
        std::uint16_t columns = 1;
        bool operator==(const Grid& other) const
        {
            return rows == other.rows && columns == other.columns;
        }
        bool operator!=(const Grid& other) const { return !(*this == other); }
    };

    static int staticTypeCode() { return 447; }

    bool hasGrid() const { return m_hasGrid; }
    // The stored grid; meaningful only when hasGrid.
    Grid getGrid() const { return Grid{m_rows, m_columns}; }
    // Stores the grid the user set.
    void setGrid(std::uint16_t rows, std::uint16_t columns);
    void clearGrid() { m_hasGrid = false; }

    bool hasGeometry() const { return m_hasGeometry; }
    // The stored geometry; meaningful only when hasGeometry.
    const FixtureSamplerGeometry& getGeometry() const { return m_geometry; }
    // Stores the geometry the user set.
    void setGeometry(const FixtureSamplerGeometry& geometry);
    void clearGeometry() { m_hasGeometry = false; }

    void streamIn(InStream& in) override;
    void streamOut(OutStream& out) const override;
    int typeCode() const override { return staticTypeCode(); }
    FixtureSampler* clone() const override;

private:
    std::uint16_t m_rows = 0;
    std::uint16_t m_columns = 0;
    bool m_hasGrid = false;
    FixtureSamplerGeometry m_geometry{QPointF(), QSizeF(0.0, 0.0), 0.0};
    bool m_hasGeometry = false;
};

template <> inline Archive::ArrayId getArrayIdForType<FixtureSampler>()
{
    return 49;
}
