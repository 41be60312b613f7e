// One list of every space followed by the groups placed in a space, over the engine's space and
// group lists, answering one set of roles for both kinds (array id, id, order, number, colours,
// hover). The project browser's space list shows it.
#pragma once

#include "archive/object_base.h"

#include <QConcatenateTablesProxyModel>

class SpaceGroupFilterModel;
class SpaceModel;
class TovikAppEngine;
namespace TovikItemModels {
class Groups;
}

class SpaceAndGroupModel : public QConcatenateTablesProxyModel
{
    Q_OBJECT
public:
    enum Roles {
        ArrayIdRole = 256,
        ObjectIdRole = 257,
        OrderKeyRole = 258,
        IsGroupRole = 259,
        UserNumberRole = 260,
        OrderIndexRole = 261,
        ColoursRole = 262,
        ColourRole = 263,
        UnderMouseRole = 264
    };

    SpaceAndGroupModel(TovikAppEngine& engine, QObject* parent = nullptr);

    // The row of a space (45) or a group (5); invalid for another array or an id without a row.
    QModelIndex indexFor(Archive::ArrayId arrayId, Archive::ObjectId objectId) const;
    // 45, 5, or -1 for an index of neither source.
    int arrayIdOf(const QModelIndex& index) const;

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    SpaceModel* m_spaces = nullptr;
    TovikItemModels::Groups* m_groups = nullptr;
    SpaceGroupFilterModel* m_spaceGroups = nullptr;
};
