// The simulation tool bar's date-and-time editor, shown in a popover: a month calendar and a
// time field from which Commit sets the simulated clock, and the clock's own Reset, which sets
// it to now. Each time it shows, it takes the clock's current date and time.
#pragma once

#include "zelkor_widgets/translatable_widget.h"

#include <QString>
#include <QWidget>

class QAction;
class QLabel;
class QTimeEdit;
class QToolButton;
class SimulatedAbsoluteTime;

namespace Scheduling {
class CalendarWidget;
}

// The locale's long time format without its time-zone fields: the simulated clock keeps local
// wall-clock times, whatever zone their values are labelled with.
QString simulatedTimeFormat(const QLocale& locale);

class SimulatedDateTimeEdit : public TranslatableWidget<QWidget, Ui::NoForm>
{
    Q_OBJECT
public:
    explicit SimulatedDateTimeEdit(SimulatedAbsoluteTime& clock, QWidget* parent = nullptr);

    void retranslate() override;

    Scheduling::CalendarWidget* calendar() const { return m_calendar; }
    QTimeEdit* timeField() const { return m_timeField; }
    QAction* commitAction() const { return m_commitAction; }
    QToolButton* commitButton() const { return m_commitButton; }
    QToolButton* resetButton() const { return m_resetButton; }

protected:
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void commit();
    // The commit icon from the current theme and the month arrows in the current style.
    void updateIcons();
    void updateTimeFormat();

    SimulatedAbsoluteTime& m_clock;
    QAction* m_commitAction;
    QLabel* m_heading;
    QTimeEdit* m_timeField;
    Scheduling::CalendarWidget* m_calendar;
    QToolButton* m_resetButton;
    QToolButton* m_commitButton;
};
