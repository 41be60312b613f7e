#include "touch/models/calendar_days_model.h"

#include "scheduling/views/date_selection.h"
#include "scheduling/views/days_layout.h"

namespace Touch {

CalendarDaysModel::CalendarDaysModel(const Scheduling::Calendar::DaysLayout* layout,
                                     const Scheduling::Calendar::DateSelection* selection,
                                     QObject* parent)
    : QAbstractListModel(parent), m_layout(layout), m_selection(selection)
{
    connect(layout, &Scheduling::Calendar::DaysLayout::layoutChanged, this,
            &CalendarDaysModel::rebuild);
    connect(selection, &Scheduling::Calendar::DateSelection::selectedDateChanged, this,
            &CalendarDaysModel::updateSelection);
    rebuild();
}

int CalendarDaysModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_cellCount;
}

QVariant CalendarDaysModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_cellCount || index.column() != 0)
        return {};
    const int row = index.row() / 7;
    const int column = index.row() % 7;
    switch (role) {
    case Qt::DisplayRole:
        return QString::number(m_weekRows[std::size_t(row)][std::size_t(column)]);
    case DateRole:
        return m_layout->dateAt(QPoint(column, row));
    case SelectedRole:
        return index.row() == m_selectedCell;
    case TodayRole:
        return m_layout->dateAt(QPoint(column, row)) == m_selection->today();
    default:
        return {};
    }
}

void CalendarDaysModel::rebuild()
{
    beginResetModel();
    const int rows = m_layout->rowCount();
    m_cellCount = rows * 7;
    m_weekRows.clear();
    m_weekRows.reserve(std::size_t(rows));
    for (int row = 0; row < rows; ++row)
        m_weekRows.push_back(m_layout->dayNumbersOfWeek(row));
    endResetModel();
    updateSelection();
}

void CalendarDaysModel::updateSelection()
{
    const QPoint cell = m_layout->cellOfDate(m_selection->selectedDate());
    const int selected = m_layout->isValidCell(cell) ? cell.y() * 7 + cell.x() : -1;
    if (selected == m_selectedCell)
        return;
    const int previous = m_selectedCell;
    m_selectedCell = selected;
    const QVector<int> roles{SelectedRole};
    if (previous >= 0 && previous < m_cellCount)
        emit dataChanged(index(previous), index(previous), roles);
    if (selected >= 0)
        emit dataChanged(index(selected), index(selected), roles);
}

} // namespace Touch
