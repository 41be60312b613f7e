// The application's month view and day list: the shown days as day cells with their numbers
// (the month's short name on its first day and on the first shown date), "..." under a cell
// whose items do not all fit, and today outlined. The calendar page creates both through the
// factories and installs the renderer and mouse handling.
#pragma once

#include "helpers/schedule_view_style.h"

#include "scheduling/views/abstract_grid_view.h"

#include <QFont>

#include <memory>

class TovikScheduleGridView : public Scheduling::AbstractGridView
{
    Q_OBJECT

public:
    static const ScheduleViewStyle viewStyle;

    explicit TovikScheduleGridView(QWidget* parent = nullptr);
    ~TovikScheduleGridView() override;

    // Week-aligned weeks of a month, 7 by 5 until a month is shown, with weekday names.
    static std::unique_ptr<TovikScheduleGridView> createMonthView();
    // The occurrences of one day stacked in a single cell.
    static std::unique_ptr<TovikScheduleGridView> createDayView();
    // The bold font the items are drawn in.
    static QFont itemFont();

    void rebuildDecorations(Scheduling::ViewDecorations& decorations) override;
    QString dayLabel(const QDate& date) const override;

    void addDayOfWeekHeader();
};
