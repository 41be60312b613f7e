#include "scheduling/views/navigation_bar.h"

#include <utility>

namespace Scheduling::Calendar {

NavigationBar::NavigationBar(std::shared_ptr<MonthAndYear> monthAndYear, QWidget* parent)
    : QToolBar(parent), m_monthAndYear(std::move(monthAndYear)),
      m_nextAction(std::make_unique<QAction>()), m_previousAction(std::make_unique<QAction>())
{
    connect(m_nextAction.get(), &QAction::triggered, this, [this] { next(); });
    connect(m_previousAction.get(), &QAction::triggered, this, [this] { previous(); });
    connectMonthAndYear();
}

NavigationBar::~NavigationBar() = default;

void NavigationBar::setMonthAndYear(std::shared_ptr<MonthAndYear> monthAndYear)
{
    if (m_monthAndYear)
        disconnect(m_monthAndYear.get(), nullptr, this, nullptr);
    m_monthAndYear = std::move(monthAndYear);
    connectMonthAndYear();
    if (m_monthAndYear)
        monthAndYearChanged(m_monthAndYear->month(), m_monthAndYear->year());
}

void NavigationBar::connectMonthAndYear()
{
    if (m_monthAndYear)
        connect(m_monthAndYear.get(), &MonthAndYear::valueChanged, this,
                [this](Zelkor::Month month, int year) { monthAndYearChanged(month, year); });
}

} // namespace Scheduling::Calendar
