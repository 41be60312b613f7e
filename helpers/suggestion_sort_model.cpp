#include "helpers/suggestion_sort_model.h"

#include "helpers/suggestion_library.h"
#include "helpers/suggestion_state.h"

SuggestionSortModel::SuggestionSortModel(QAbstractItemModel* source, QObject* parent)
    : QSortFilterProxyModel(parent)
{
    QSortFilterProxyModel::setSourceModel(source);
    setDynamicSortFilter(true);
    sort(0, Qt::AscendingOrder);
}

SuggestionSortModel::~SuggestionSortModel() = default;

void SuggestionSortModel::setSourceModel(QAbstractItemModel*) {}

bool SuggestionSortModel::lessThan(const QModelIndex& left, const QModelIndex& right) const
{
    const auto leftState =
        static_cast<int>(left.data(SuggestionLibrary::StateRole).value<SuggestionState>());
    const auto rightState =
        static_cast<int>(right.data(SuggestionLibrary::StateRole).value<SuggestionState>());
    if (leftState != rightState)
        return leftState < rightState;
    return left.row() < right.row();
}
