// The day cells of a touch calendar's month as a list, seven cells per week row: the day
// number, the date, whether it is the selected date and whether it is today.
#pragma once

#include <QAbstractListModel>

#include <array>
#include <vector>

namespace Scheduling::Calendar {
class DateSelection;
class DaysLayout;
} // namespace Scheduling::Calendar

namespace Touch {

class CalendarDaysModel : public QAbstractListModel
{
    Q_OBJECT

public:
    enum Role { DateRole = 256, SelectedRole = 257, TodayRole = 258 };

    // Neither is owned; both must outlive the model.
    CalendarDaysModel(const Scheduling::Calendar::DaysLayout* layout,
                      const Scheduling::Calendar::DateSelection* selection,
                      QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    int selectedCell() const { return m_selectedCell; }

private:
    void rebuild();
    void updateSelection();

    int m_cellCount = 0;
    std::vector<std::array<int, 7>> m_weekRows;
    int m_selectedCell = -1;
    const Scheduling::Calendar::DaysLayout* m_layout;
    const Scheduling::Calendar::DateSelection* m_selection;
};

} // namespace Touch
