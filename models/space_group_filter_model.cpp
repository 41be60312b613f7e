#include "models/space_group_filter_model.h"

#include "model/group.h"

#include "zelkor_core/app/archive_object_model.h"

#include "archive/const_object_ptr.h"

bool SpaceGroupFilterModel::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const
{
    const QAbstractItemModel* source = sourceModel();
    if (!source)
        return false;
    bool ok = false;
    const unsigned id = source->index(sourceRow, 0, sourceParent)
                            .data(ArchiveObjectModel::ObjectIdRole)
                            .toUInt(&ok);
    if (!ok)
        return false;
    const auto group = Archive::ConstObjectPtr<Group>::find(id);
    return group && group->isSpaceGroup();
}
