#include "models/manufacturer_tree_model_item.h"

#include "fixture_library/fixture_library.h"

ManufacturerTreeModelItem::ManufacturerTreeModelItem(const FixtureLibrary& library,
                                                     std::uint16_t id, TreeModelItem* parent)
    : AbstractFixtureLibraryTreeItem(parent), m_id(id)
{
    setData(0, library.manufacturerName(id), Qt::DisplayRole);
}

QVariant ManufacturerTreeModelItem::data(int column, int role) const
{
    if (role == ManufacturerIdRole)
        return uint(m_id);
    return AbstractFixtureLibraryTreeItem::data(column, role);
}
