#include "helpers/configure_tags/day_month_widget.h"

#include "zelkor_widgets/input/day_in_month_spin_box.h"
#include "zelkor_widgets/input/month_combo_box.h"

#include <QHBoxLayout>

DayMonthWidget::DayMonthWidget(QWidget* parent)
    : QWidget(parent), m_day(new DayInMonthSpinBox(this)), m_month(new MonthComboBox(this))
{
    Zelkor::registerMonthMetaType();
    m_day->setLeapYear(true);
    m_day->setMonth(Zelkor::January);
    m_month->setMonth(Zelkor::January);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_day, 0);
    layout->addWidget(m_month, 1);
    connect(m_day, &DayInMonthSpinBox::dayChanged, this,
            [this](int day) { emit dateChanged(day, month()); });
    connect(m_month, &MonthComboBox::monthSelected, this, [this](Zelkor::Month month) {
        // The day box lowers a day the month lacks without a signal of its own.
        m_day->setMonth(month);
        emit dateChanged(m_day->day(), month);
    });
}

void DayMonthWidget::setDay(int day)
{
    m_day->setDay(day);
}

void DayMonthWidget::setMonth(Zelkor::Month month)
{
    if (month == m_month->currentMonth())
        return;
    m_month->setMonth(month);
    m_day->setMonth(month);
}

int DayMonthWidget::day() const
{
    return m_day->day();
}

Zelkor::Month DayMonthWidget::month() const
{
    return m_month->currentMonth();
}
