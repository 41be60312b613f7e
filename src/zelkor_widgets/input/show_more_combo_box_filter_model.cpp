#include "zelkor_widgets/input/show_more_combo_box_filter_model.h"

ShowMoreComboBoxFilterModel::ShowMoreComboBoxFilterModel(QObject* parent)
    : QSortFilterProxyModel(parent)
{
}

void ShowMoreComboBoxFilterModel::setPredicate(Predicate predicate)
{
    if (predicate == m_predicate)
        return;
    m_predicate = predicate;
    invalidateFilter();
}

void ShowMoreComboBoxFilterModel::setShowAll(bool showAll)
{
    if (showAll == m_showAll)
        return;
    m_showAll = showAll;
    invalidateFilter();
}

bool ShowMoreComboBoxFilterModel::filterAcceptsRow(int sourceRow,
                                                   const QModelIndex& sourceParent) const
{
    if (!sourceModel())
        return false;
    const QModelIndex index = sourceModel()->index(sourceRow, 0, sourceParent);
    if (!index.isValid())
        return false;
    if (m_showAll)
        return true;
    return m_predicate && m_predicate(index);
}
