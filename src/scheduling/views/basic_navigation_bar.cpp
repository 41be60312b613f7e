#include "scheduling/views/basic_navigation_bar.h"

#include "scheduling/views/calendar_spacer.h"

#include <QLabel>

namespace Scheduling::Calendar {

BasicNavigationBar::BasicNavigationBar(QWidget* parent)
    : TranslatableWidget(std::make_shared<MonthAndYear>(), parent), m_monthLabel(new QLabel(this))
{
    addAction(previousAction());
    addWidget(makeExpandingSpacer(this));
    addWidget(m_monthLabel);
    addWidget(makeExpandingSpacer(this));
    addAction(nextAction());
}

void BasicNavigationBar::monthAndYearChanged(Zelkor::Month, int)
{
    updateLabel();
}

void BasicNavigationBar::next()
{
    if (monthAndYear())
        monthAndYear()->nextMonth();
}

void BasicNavigationBar::previous()
{
    if (monthAndYear())
        monthAndYear()->previousMonth();
}

void BasicNavigationBar::retranslate()
{
    nextAction()->setToolTip(tr("Next month"));
    previousAction()->setToolTip(tr("Previous month"));
    if (monthAndYear())
        updateLabel();
}

void BasicNavigationBar::updateLabel()
{
    if (!monthAndYear())
        return;
    m_monthLabel->setText(Zelkor::monthName(monthAndYear()->month()) + ' ' +
                          QString::number(monthAndYear()->year()));
}

} // namespace Scheduling::Calendar
