#include "models/abstract_fixture_library_tree_item.h"

#include "models/sort_item.h"

#include <cstdint>

AbstractFixtureLibraryTreeItem::AbstractFixtureLibraryTreeItem(TreeModelItem* parent)
    : TreeModelItem(parent)
{
}

QVariant AbstractFixtureLibraryTreeItem::data(int column, int role) const
{
    switch (role) {
    case ItemKindRole:
        return kind();
    case SortItemRole: {
        SortItem item;
        item.text = data(0, Qt::DisplayRole).toString();
        if (kind() == ManufacturerKind) {
            const auto id = std::uint16_t(data(0, ManufacturerIdRole).toUInt());
            if (id == 0)
                item.group = TreeModelItem::data(0, DaliGroupRole).toBool() ? 2 : 1;
            else if (id == 100)
                item.group = 3;
            else if (id == 800)
                item.group = 4;
            else
                item.group = 5;
        }
        return QVariant::fromValue(item);
    }
    default:
        return TreeModelItem::data(column, role);
    }
}
