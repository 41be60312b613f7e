// Edits a recurrence pattern: its kind and the kind's data (a daily interval, weekly days, the
// weeks and days of a monthly-by-day rule, the day of a monthly-by-date rule). Setting a pattern
// never signals; every user change emits the whole pattern.
#pragma once

#include "scheduling/event/recurrence_pattern.h"

#include "zelkor_widgets/translatable_widget.h"

#include <QDate>
#include <QWidget>

class FlagCheckBoxes;
class QComboBox;
class QLabel;
class QSpinBox;
class ShrinkWrappedStackedWidget;

class RecurrenceEdit : public TranslatableWidget<QWidget, Ui::NoForm>
{
    Q_OBJECT
public:
    explicit RecurrenceEdit(QWidget* parent = nullptr);

    // The reference date (the series' start) fills the inputs the pattern does not use.
    void setRule(const Scheduling::RecurrencePattern& rule, const QDate& referenceDate);
    void setTypeHidden(bool hidden);
    // The pattern the inputs show.
    Scheduling::RecurrencePattern rule() const;

    void retranslate() override;

signals:
    void editingFinished(const Scheduling::RecurrencePattern& rule);

private:
    void emitEditingFinished();

    QComboBox* m_type;
    ShrinkWrappedStackedWidget* m_pages;
    QSpinBox* m_interval;
    FlagCheckBoxes* m_weekly;
    FlagCheckBoxes* m_monthlyWeeks;
    FlagCheckBoxes* m_monthlyDays;
    QSpinBox* m_dayOfMonth;
    QLabel* m_everyLabel;
    QLabel* m_daysLabel;
    QLabel* m_weeklyLabel;
    QLabel* m_weeksLabel;
    QLabel* m_monthlyDaysLabel;
    QLabel* m_dayLabel;
    QLabel* m_ofEveryMonthLabel;
};

Q_DECLARE_METATYPE(Scheduling::RecurrencePattern)
