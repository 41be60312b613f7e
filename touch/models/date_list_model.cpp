#include "touch/models/date_list_model.h"

#include <algorithm>

namespace Touch {

void DateListModel::setDateRange(const QDate& first, const QDate& end)
{
    beginResetModel();
    m_first = first;
    m_end = end;
    endResetModel();
}

void DateListModel::clear()
{
    setDateRange(QDate(), QDate());
}

int DateListModel::rowCount(const QModelIndex& parent) const
{
    if (parent.isValid() || !m_first.isValid() || !m_end.isValid())
        return 0;
    // An end before the first date would give a negative count, which views cannot take.
    return int(std::max<qint64>(0, std::min<qint64>(m_first.daysTo(m_end), INT_MAX)));
}

QVariant DateListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.column() != 0 || index.row() >= rowCount())
        return {};
    const QDate date = m_first.addDays(index.row());
    if (role == Qt::DisplayRole)
        return date.toString(QStringLiteral("d MMMM yyyy"));
    if (role == DateRole)
        return date;
    return {};
}

} // namespace Touch
