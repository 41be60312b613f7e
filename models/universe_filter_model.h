// The project's output universes of one output driver type, in a fixed order: a proxy over the
// engine's universe model that the universe list pages of the output helpers create for their
// list. Sorting by role 258 orders by the universe's number (the port address for Art-Net), by
// role 265 unnamed universes by number before named ones by name.
#pragma once

#include "zelkor_core/app/archive_object_sort_filter_model.h"

#include <cstdint>

class UniverseFilterModel : public ArchiveObjectSortFilterModel
{
public:
    // Every type; 0 shows none.
    static constexpr std::uint16_t allTypes = 0xFFFF;

    using ArchiveObjectSortFilterModel::ArchiveObjectSortFilterModel;

    std::uint16_t driverType() const { return m_driverType; }
    // Filters again only when the type changes.
    void setDriverType(std::uint16_t driverType);

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;

private:
    std::uint16_t m_driverType = allTypes;
};
