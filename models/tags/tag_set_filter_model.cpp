#include "models/tags/tag_set_filter_model.h"

#include "models/tags/tag_model.h"

#include "model/tag_set.h"

TagSetFilterModel::TagSetFilterModel(QObject* parent) : QSortFilterProxyModel(parent)
{
    setRecursiveFilteringEnabled(false);
    connect(this, &QAbstractProxyModel::sourceModelChanged, this, [this] {
        m_sourceMapper = dynamic_cast<const TagSetAndTagMapperInterface*>(sourceModel());
    });
}

QModelIndex TagSetFilterModel::indexForTag(int tagId) const
{
    return mapTagIndex(*this, m_sourceMapper, false, tagId);
}

QModelIndex TagSetFilterModel::indexForTagSet(int tagSetId) const
{
    return mapTagIndex(*this, m_sourceMapper, true, tagSetId);
}

bool TagSetFilterModel::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const
{
    const QModelIndex source = sourceModel()->index(sourceRow, 0, sourceParent);
    switch (TagModel::rowKind(source)) {
    case 47:
        return filterAcceptsRow(sourceParent.row(), QModelIndex());
    case 46: {
        const auto tagSet = Archive::ConstObjectPtr<TagSet>::find(TagModel::rowObjectId(source));
        return tagSet && acceptsTagSet(tagSet.get());
    }
    default:
        return false;
    }
}
