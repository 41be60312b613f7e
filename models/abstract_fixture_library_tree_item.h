// The base of the rows of the fixture library trees (local and online): a tree node that tells
// its kind, the sort key the library proxy orders by, and stored values for every other role.
#pragma once

#include "zelkor_core/models/tree_model_item.h"

#include <QObject>

class AbstractFixtureLibraryTreeItem : public QObject, public TreeModelItem
{
public:
    enum Kind { ManufacturerKind = 0, FixtureKind = 1 };
    enum Roles {
        ManufacturerIdRole = Qt::UserRole + 1,
        FixtureModelKeyRole,
        ModelIdRole,
        ModeIdRole,
        UuidRole,
        FixtureClassRole,
        LedElementTestRole,
        SixteenElementSingleParameterRole,
        DistinctParameterCountRole,
        FootprintRole,
        LegacyRole,
        ItemKindRole,
        FavouriteRole,
        SortItemRole,
        LibraryEntryKeyRole,
        DaliGroupRole
    };

    explicit AbstractFixtureLibraryTreeItem(TreeModelItem* parent = nullptr);

    virtual int kind() const = 0;
    QVariant data(int column, int role) const override;
};
