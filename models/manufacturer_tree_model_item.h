// A manufacturer row of the fixture library trees: its id and the library's name for it.
#pragma once

#include "models/abstract_fixture_library_tree_item.h"

#include <cstdint>

class FixtureLibrary;

class ManufacturerTreeModelItem : public AbstractFixtureLibraryTreeItem
{
public:
    // The manufacturer id the generic DALI types are listed under.
    static constexpr std::uint16_t daliManufacturer = 1024;

    ManufacturerTreeModelItem(const FixtureLibrary& library, std::uint16_t id,
                              TreeModelItem* parent);

    std::uint16_t manufacturerId() const { return m_id; }
    int kind() const override { return ManufacturerKind; }
    QVariant data(int column, int role) const override;

private:
    std::uint16_t m_id;
};
