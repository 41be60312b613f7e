#include "touch/qml_numeric_list_model.h"

#include "touch/qml_role_names.h"

#include <algorithm>
#include <climits>

namespace Touch {
namespace V1 {

QmlNumericListModel::QmlNumericListModel(QObject* parent) : QAbstractListModel(parent) {}

void QmlNumericListModel::setStart(int value)
{
    if (value == m_start)
        return;
    const int oldEnd = m_end;
    beginResetModel();
    m_start = value;
    m_end = std::max(oldEnd, value);
    endResetModel();
    emit startChanged(m_start);
    if (m_end != oldEnd)
        emit endChanged(m_end);
}

void QmlNumericListModel::setEnd(int value)
{
    if (value == m_end)
        return;
    const int oldStart = m_start;
    beginResetModel();
    m_end = value;
    m_start = std::min(oldStart, value);
    endResetModel();
    emit endChanged(m_end);
    if (m_start != oldStart)
        emit startChanged(m_start);
}

int QmlNumericListModel::rowCount(const QModelIndex& parent) const
{
    if (parent.isValid())
        return 0;
    const long long rows = static_cast<long long>(m_end) - m_start + 1;
    return int(std::min<long long>(rows, INT_MAX));
}

QVariant QmlNumericListModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid) ||
        (role != Qt::DisplayRole && role != Qt::UserRole))
        return {};
    return QString::number(static_cast<long long>(m_start) + index.row());
}

QHash<int, QByteArray> QmlNumericListModel::roleNames() const
{
    return withRoleNames(QAbstractListModel::roleNames(), {{Qt::UserRole, "modelData"}});
}

} // namespace V1
} // namespace Touch
