#include "zelkor_widgets/input/day_in_month_spin_box.h"

#include "zelkor_widgets/kit_utilities.h"

#include <QHBoxLayout>
#include <QSignalBlocker>
#include <QSpinBox>

DayInMonthSpinBox::DayInMonthSpinBox(QWidget* parent) : QWidget(parent), m_spinBox(new QSpinBox)
{
    m_spinBox->setWrapping(true);
    m_spinBox->setRange(1, 31);
    m_spinBox->setValue(1);
    connect(m_spinBox, QOverload<int>::of(&QSpinBox::valueChanged), this,
            &DayInMonthSpinBox::dayChanged);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_spinBox);
    setFocusProxy(m_spinBox);
    updateRange();
}

DayInMonthSpinBox::~DayInMonthSpinBox()
{
    disconnectDescendants(this);
}

void DayInMonthSpinBox::setDay(int day)
{
    const QSignalBlocker blocker(m_spinBox);
    m_spinBox->setValue(day);
}

int DayInMonthSpinBox::day() const
{
    return m_spinBox->value();
}

void DayInMonthSpinBox::setMonth(Zelkor::Month month)
{
    if (month == m_month)
        return;
    m_month = month;
    updateRange();
}

void DayInMonthSpinBox::setLeapYear(bool leapYear)
{
    if (leapYear == m_leapYear)
        return;
    m_leapYear = leapYear;
    if (m_month == Zelkor::February)
        updateRange();
}

void DayInMonthSpinBox::updateRange()
{
    int maximum = Zelkor::daysInMonth(m_month, m_leapYear);
    if (maximum < 0)
        maximum = 31;
    // Narrowing the range clamps the value; that is no user edit.
    const QSignalBlocker blocker(m_spinBox);
    if (m_spinBox->value() > maximum)
        m_spinBox->setValue(maximum);
    m_spinBox->setRange(1, maximum);
}
