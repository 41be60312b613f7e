#include "models/tags/tag_sort_filter_model.h"

#include "models/tags/tag_model.h"

#include "model/object_display_names.h"
#include "model/tag.h"
#include "model/tag_set.h"

#include "zelkor_core/natural_compare.h"

namespace {

template <class T> std::uint32_t userNumberOf(const QModelIndex& index)
{
    const auto object = Archive::ConstObjectPtr<T>::find(TagModel::rowObjectId(index));
    return object ? object->userObjectId().number() : 0;
}

} // namespace

TagSortFilterModel::TagSortFilterModel(QObject* parent) : QSortFilterProxyModel(parent)
{
    setDynamicSortFilter(true);
    setRecursiveFilteringEnabled(false);
}

void TagSortFilterModel::setTagModel(TagModel* model)
{
    setSourceModel(model);
    m_sourceMapper = model;
    sort(0, Qt::AscendingOrder);
}

void TagSortFilterModel::setTagSetSortMode(SortMode mode)
{
    if (mode == m_tagSetSortMode)
        return;
    m_tagSetSortMode = mode;
    invalidate();
}

void TagSortFilterModel::setTagSortMode(SortMode mode)
{
    if (mode == m_tagSortMode)
        return;
    m_tagSortMode = mode;
    invalidate();
}

QModelIndex TagSortFilterModel::indexForTag(int tagId) const
{
    return mapTagIndex(*this, m_sourceMapper, false, tagId);
}

QModelIndex TagSortFilterModel::indexForTagSet(int tagSetId) const
{
    return mapTagIndex(*this, m_sourceMapper, true, tagSetId);
}

bool TagSortFilterModel::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const
{
    const QModelIndex source = sourceModel()->index(sourceRow, 0, sourceParent);
    switch (TagModel::rowKind(source)) {
    case 46:
        return true;
    case 47:
        return filterAcceptsRow(sourceParent.row(), QModelIndex());
    default:
        return false;
    }
}

bool TagSortFilterModel::lessThan(const QModelIndex& left, const QModelIndex& right) const
{
    const int kind = TagModel::rowKind(left);
    if (kind == 47 && m_tagSortMode == ByNumber)
        return userNumberOf<Tag>(left) < userNumberOf<Tag>(right);
    if (kind == 46 && m_tagSetSortMode == ByNumber)
        return userNumberOf<TagSet>(left) < userNumberOf<TagSet>(right);
    if (kind == 46)
        return Zelkor::naturalCompareMode0(tagSetDisplayName(TagModel::rowObjectId(left)).text,
                                           tagSetDisplayName(TagModel::rowObjectId(right)).text) <
               0;
    return Zelkor::naturalCompareMode0(left.data().toString(), right.data().toString()) < 0;
}
