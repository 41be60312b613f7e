#include "models/tags/hidden_default_tag_filter_model.h"

#include "models/tags/tag_model.h"

#include "model/tag_set.h"

HiddenDefaultTagFilterModel::HiddenDefaultTagFilterModel(QObject* parent)
    : QSortFilterProxyModel(parent)
{
}

void HiddenDefaultTagFilterModel::setSourceModel(QAbstractItemModel* source)
{
    QSortFilterProxyModel::setSourceModel(source);
    if (const auto* mapper = dynamic_cast<const TagSetAndTagMapperInterface*>(source))
        m_sourceMapper = mapper;
}

QModelIndex HiddenDefaultTagFilterModel::indexForTag(int tagId) const
{
    return mapTagIndex(*this, m_sourceMapper, false, tagId);
}

QModelIndex HiddenDefaultTagFilterModel::indexForTagSet(int tagSetId) const
{
    return mapTagIndex(*this, m_sourceMapper, true, tagSetId);
}

bool HiddenDefaultTagFilterModel::filterAcceptsRow(int sourceRow,
                                                   const QModelIndex& sourceParent) const
{
    const QModelIndex source = sourceModel()->index(sourceRow, 0, sourceParent);
    const int kind = TagModel::rowKind(source);
    if (kind != 47)
        return kind == 46;
    const auto tagSet = Archive::ConstObjectPtr<TagSet>::find(TagModel::rowObjectId(sourceParent));
    if (!tagSet || TagModel::rowObjectId(source) != tagSet->defaultTag())
        return true;
    return tagSet->showsDefaultTag();
}
