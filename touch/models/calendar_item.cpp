#include "touch/models/calendar_item.h"

#include "zelkor_core/calendar_texts.h"

#include <QLocale>

#include <memory>

namespace Touch {

CalendarItem::CalendarItem(QObject* parent, TodaySource today)
    : QObject(parent),
      m_layout(std::make_shared<Scheduling::Calendar::MonthAndYear>(), nullptr, false),
      m_daysModel(&m_layout, &m_selection)
{
    if (today) {
        m_selection.setTodaySource(std::move(today));
        m_selection.selectToday();
    }
    connect(m_layout.monthAndYear().get(), &Scheduling::Calendar::MonthAndYear::valueChanged, this,
            &CalendarItem::updateTitle);
    connect(&m_layout, &Scheduling::Calendar::DaysLayout::layoutChanged, this,
            &CalendarItem::layoutChanged);
    connect(&m_selection, &Scheduling::Calendar::DateSelection::selectedDateChanged, this,
            [this] { emit selectedDateChanged(m_selection.selectedDate()); });
    m_layout.setFromDate(m_selection.today());
    updateTitle();
    updateDayNames();
}

void CalendarItem::updateTitle()
{
    m_title =
        monthName(int(m_layout.month())) + QLatin1Char(' ') + QString::number(m_layout.year());
    emit titleTextChanged(m_title);
}

void CalendarItem::updateDayNames()
{
    m_dayNames.clear();
    const QLocale locale;
    int day = int(locale.firstDayOfWeek()); // Qt: 1 Monday to 7 Sunday
    for (int i = 0; i < 7; ++i) {
        m_dayNames.append(locale.dayName(day, QLocale::NarrowFormat).left(1));
        day = day % 7 + 1;
    }
}

} // namespace Touch
