#include "models/natural_order_sort_model.h"

#include "zelkor_core/natural_compare.h"

NaturalOrderSortModel::NaturalOrderSortModel(QObject* parent) : QSortFilterProxyModel(parent) {}

void NaturalOrderSortModel::setCaseSensitivity(Qt::CaseSensitivity sensitivity)
{
    if (sensitivity == m_caseSensitivity)
        return;
    m_caseSensitivity = sensitivity;
    invalidateFilter();
}

bool NaturalOrderSortModel::lessThan(const QModelIndex& left, const QModelIndex& right) const
{
    const QString a = left.data(Qt::DisplayRole).toString();
    const QString b = right.data(Qt::DisplayRole).toString();
    if (m_caseSensitivity == Qt::CaseSensitive)
        return Zelkor::naturalCompare(a, b, Zelkor::NaturalExact) < 0;
    return Zelkor::naturalCompare(a.toUpper(), b.toUpper(), Zelkor::NaturalExact) < 0;
}
