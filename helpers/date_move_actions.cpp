#include "helpers/date_move_actions.h"

#include "widgets/arrow_icons.h"

#include "appengine/style_hooks.h"

#include <QAction>
#include <QStyle>
#include <QWidget>

DateMoveActions::DateMoveActions(QObject* parent)
    : QObject(parent), m_today(std::make_unique<QAction>()), m_next(std::make_unique<QAction>()),
      m_previous(std::make_unique<QAction>()), m_date(QDate::currentDate())
{
    connect(m_today.get(), &QAction::triggered, this, [this] { setDate(QDate::currentDate()); });
    connect(m_next.get(), &QAction::triggered, this, [this] { move(1); });
    connect(m_previous.get(), &QAction::triggered, this, [this] { move(-1); });
}

DateMoveActions::~DateMoveActions() = default;

QAction* DateMoveActions::action(ActionKind kind) const
{
    switch (kind) {
    case ActionKind::Today:
        return m_today.get();
    case ActionKind::Next:
        return m_next.get();
    case ActionKind::Previous:
        return m_previous.get();
    }
    return nullptr;
}

void DateMoveActions::setDate(const QDate& date)
{
    if (date == m_date)
        return;
    m_date = date;
    emit dateSelected(m_date);
}

void DateMoveActions::move(int steps)
{
    QDate moved = m_date;
    switch (m_unit) {
    case Unit::Month:
        moved = m_date.addMonths(steps);
        break;
    case Unit::Week:
        moved = m_date.addDays(7 * static_cast<qint64>(steps));
        break;
    case Unit::Day:
        moved = m_date.addDays(steps);
        break;
    }
    setDate(moved);
}

void DateMoveActions::setUnit(Unit unit)
{
    if (unit == m_unit)
        return;
    m_unit = unit;
    updateTexts();
}

void DateMoveActions::updateTexts()
{
    switch (m_unit) {
    case Unit::Day:
        StyleHooks::setActionText(m_next.get(), tr("Next"), tr("Go to next day"));
        StyleHooks::setActionText(m_previous.get(), tr("Previous"), tr("Go to previous day"));
        break;
    case Unit::Week:
        StyleHooks::setActionText(m_next.get(), tr("Next"), tr("Go to next week"));
        StyleHooks::setActionText(m_previous.get(), tr("Previous"), tr("Go to previous week"));
        break;
    case Unit::Month:
        StyleHooks::setActionText(m_next.get(), tr("Next"), tr("Go to next month"));
        StyleHooks::setActionText(m_previous.get(), tr("Previous"), tr("Go to previous month"));
        break;
    }
}

void DateMoveActions::retranslate()
{
    StyleHooks::setActionText(m_today.get(), tr("Today"), tr("Go to today"));
    updateTexts();
}

void DateMoveActions::updateStyle(const QStyle* style, double devicePixelRatio)
{
    const auto [left, right] = arrowIconPair(QStyle::PM_ToolBarIconSize, style, devicePixelRatio);
    m_previous->setIcon(left);
    m_next->setIcon(right);
}

void DateMoveActions::addActionTo(ActionKind kind, QWidget* widget) const
{
    QAction* chosen = action(kind);
    if (chosen && widget)
        widget->addAction(chosen);
}
