// The application's day and week view: one column per shown day under a time axis, items
// clear of the colour strip's margin, grid lines between the days and at the time header's
// sections. The calendar page, the event time page and the opening-times editor create it and
// install the renderer and mouse handling.
#pragma once

#include "helpers/schedule_view_style.h"

#include "scheduling/views/abstract_column_view.h"

class TovikScheduleColumnView : public Scheduling::AbstractColumnView
{
    Q_OBJECT

public:
    explicit TovikScheduleColumnView(QWidget* parent = nullptr);
    ~TovikScheduleColumnView() override;

    void rebuildDecorations(Scheduling::ViewDecorations& decorations) override;

    // Weekday names only, for weeks without real dates.
    void addDayOfWeekHeader();
    // Day numbers over weekday names.
    void addDayAndDateHeader();

    const ScheduleViewStyle& style() const { return m_style; }

private:
    void installHeaderBuilder(std::unique_ptr<Scheduling::ViewHeaderBuilder> builder);

    ScheduleViewStyle m_style;
};
