#include "programming/presets/library_sort_filter_model.h"

#include "programming/presets/library_model.h"
#include "programming/presets/tag_model.h"

#include "zelkor_core/natural_compare.h"

namespace PresetTemplates {

LibrarySortFilterModel::LibrarySortFilterModel(QObject* parent) : QSortFilterProxyModel(parent)
{
    setDynamicSortFilter(true);
    sort(0, Qt::AscendingOrder);
}

LibrarySortFilterModel::~LibrarySortFilterModel() = default;

void LibrarySortFilterModel::setTagModel(TagModel* tagModel)
{
    if (tagModel == m_tagModel)
        return;
    disconnect(m_tagConnection);
    m_tagModel = tagModel;
    m_hasCheckedTags = tagModel && tagModel->hasCheckedTags();
    if (tagModel)
        m_tagConnection = connect(tagModel, &TagModel::checkedTagsChanged, this,
                                  &LibrarySortFilterModel::onCheckedTagsChanged);
    invalidateFilter();
}

void LibrarySortFilterModel::onCheckedTagsChanged()
{
    m_hasCheckedTags = m_tagModel && m_tagModel->hasCheckedTags();
    invalidateFilter();
}

bool LibrarySortFilterModel::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const
{
    return acceptsTagsOf(sourceRow, sourceParent);
}

bool LibrarySortFilterModel::acceptsTagsOf(int sourceRow, const QModelIndex& sourceParent) const
{
    if (!m_hasCheckedTags || !m_tagModel)
        return true;
    const QModelIndex index = sourceModel()->index(sourceRow, 0, sourceParent);
    return m_tagModel->acceptsTags(index.data(LibraryModel::TagsRole).toStringList());
}

bool LibrarySortFilterModel::lessThan(const QModelIndex& left, const QModelIndex& right) const
{
    return nameLessThan(left, right);
}

bool LibrarySortFilterModel::nameLessThan(const QModelIndex& left, const QModelIndex& right) const
{
    return Zelkor::naturalCompareMode0(left.data(Qt::DisplayRole).toString(),
                                       right.data(Qt::DisplayRole).toString()) < 0;
}

} // namespace PresetTemplates
