#include "scheduling/views/month_select_navigation_bar.h"

#include "scheduling/views/calendar_spacer.h"
#include "scheduling/views/calendar_widget.h"
#include "scheduling/views/months_of_year_page.h"

#include <QLabel>
#include <QStackedWidget>
#include <QToolButton>

namespace Scheduling::Calendar {

MonthSelectNavigationBar::MonthSelectNavigationBar(QWidget* parent)
    : TranslatableWidget(std::make_shared<MonthAndYear>(), parent),
      m_monthsPage(std::make_shared<MonthsOfYearPage>()),
      m_selectMonthAction(std::make_unique<QAction>()), m_monthButton(new QToolButton),
      m_yearLabel(new QLabel), m_stack(new QStackedWidget(this))
{
    m_monthsPage->setMonthNameFormat(1);
    m_monthButton->setDefaultAction(m_selectMonthAction.get());
    m_yearLabel->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    m_stack->addWidget(m_monthButton);
    m_stack->addWidget(m_yearLabel);
    addAction(previousAction());
    addWidget(makeExpandingSpacer(this));
    addWidget(m_stack);
    addWidget(makeExpandingSpacer(this));
    addAction(nextAction());
    connect(m_selectMonthAction.get(), &QAction::triggered, this,
            &MonthSelectNavigationBar::enterYearMode);
    connect(m_monthsPage.get(), &MonthsOfYearPage::selectedMonthChanged, this,
            &MonthSelectNavigationBar::onSelectedMonthChanged);
}

MonthSelectNavigationBar::~MonthSelectNavigationBar() = default;

void MonthSelectNavigationBar::monthAndYearChanged(Zelkor::Month, int)
{
    if (m_yearMode && !m_updatingPage)
        leaveYearMode();
    updateMonthText();
}

void MonthSelectNavigationBar::next()
{
    if (!m_yearMode) {
        if (monthAndYear())
            monthAndYear()->nextMonth();
        return;
    }
    ++m_yearModeYear;
    updateYearLabel();
    syncPageSelection();
}

void MonthSelectNavigationBar::previous()
{
    if (!m_yearMode) {
        if (monthAndYear())
            monthAndYear()->previousMonth();
        return;
    }
    --m_yearModeYear;
    updateYearLabel();
    syncPageSelection();
}

void MonthSelectNavigationBar::retranslate()
{
    if (m_yearMode)
        updateYearLabel();
    else
        updateMonthText();
    m_selectMonthAction->setToolTip(tr("Select month"));
    updateToolTips();
}

void MonthSelectNavigationBar::enterYearMode()
{
    if (monthAndYear()) {
        m_updatingPage = true;
        m_monthsPage->selectMonth(monthAndYear()->month());
        m_updatingPage = false;
        m_yearModeYear = monthAndYear()->year();
        m_yearMode = true;
        updateYearLabel();
    }
    if (calendarWidget())
        calendarWidget()->showAlternatePage(m_monthsPage);
    m_stack->setCurrentIndex(1);
    updateToolTips();
}

void MonthSelectNavigationBar::leaveYearMode()
{
    m_stack->setCurrentIndex(0);
    if (calendarWidget())
        calendarWidget()->closeAlternatePage();
    m_updatingPage = true;
    m_monthsPage->clearSelection();
    m_updatingPage = false;
    m_yearMode = false;
    updateToolTips();
}

void MonthSelectNavigationBar::onSelectedMonthChanged()
{
    if (m_updatingPage || !monthAndYear())
        return;
    if (m_yearMode && m_monthsPage->selectedMonth())
        monthAndYear()->setMonthAndYear(*m_monthsPage->selectedMonth(), m_yearModeYear);
}

void MonthSelectNavigationBar::updateMonthText()
{
    if (!monthAndYear())
        return;
    m_selectMonthAction->setText(Zelkor::monthName(monthAndYear()->month()) + ' ' +
                                 QString::number(monthAndYear()->year()));
}

void MonthSelectNavigationBar::updateYearLabel()
{
    m_yearLabel->setText(m_yearMode ? QString::number(m_yearModeYear) : QString());
}

void MonthSelectNavigationBar::updateToolTips()
{
    nextAction()->setToolTip(m_yearMode ? tr("Next year") : tr("Next month"));
    previousAction()->setToolTip(m_yearMode ? tr("Previous year") : tr("Previous month"));
}

void MonthSelectNavigationBar::syncPageSelection()
{
    m_updatingPage = true;
    if (monthAndYear() && monthAndYear()->year() == m_yearModeYear)
        m_monthsPage->selectMonth(monthAndYear()->month());
    else
        m_monthsPage->clearSelection();
    m_updatingPage = false;
}

} // namespace Scheduling::Calendar
