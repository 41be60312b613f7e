#include "widgets/simulated_date_time_edit.h"

#include "widgets/arrow_icons.h"
#include "widgets/theme_fonts.h"
#include "widgets/theme_icons.h"
#include "widgets/tovik_calendar_widget_renderer.h"

#include "appengine/simulation/simulated_absolute_time.h"
#include "scheduling/views/calendar_widget.h"
#include "scheduling/views/month_select_navigation_bar.h"
#include "zelkor_widgets/action_tool_tip.h"
#include "zelkor_widgets/popover_widget.h"

#include <QAction>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLocale>
#include <QStyle>
#include <QTimeEdit>
#include <QToolButton>

#include <memory>

QString simulatedTimeFormat(const QLocale& locale)
{
    return locale.timeFormat(QLocale::LongFormat).remove(QLatin1Char('t')).trimmed();
}

SimulatedDateTimeEdit::SimulatedDateTimeEdit(SimulatedAbsoluteTime& clock, QWidget* parent)
    : TranslatableWidget(parent), m_clock(clock), m_commitAction(new QAction(this)),
      m_heading(new QLabel), m_timeField(new QTimeEdit),
      m_calendar(new Scheduling::CalendarWidget(
          std::make_unique<Scheduling::Calendar::MonthSelectNavigationBar>())),
      m_resetButton(new QToolButton), m_commitButton(new QToolButton)
{
    m_heading->setObjectName(QStringLiteral("simulatedDateTimeHeading"));
    m_heading->setFont(headingFont());
    m_heading->setAlignment(Qt::AlignCenter);

    m_calendar->setObjectName(QStringLiteral("simulatedDateCalendar"));
    configureApplicationCalendar(*m_calendar);
    // The calendar shows the simulated date, so the real today is not marked.
    m_calendar->setShowToday(false);

    m_timeField->setObjectName(QStringLiteral("simulatedTimeField"));
    m_timeField->setFont(titleFont());
    m_timeField->setAlignment(Qt::AlignCenter);

    connect(m_commitAction, &QAction::triggered, this, &SimulatedDateTimeEdit::commit);
    m_resetButton->setObjectName(QStringLiteral("simulatedTimeResetButton"));
    m_resetButton->setDefaultAction(m_clock.resetAction());
    // The button's action has reset the clock by the time clicked arrives here.
    connect(m_resetButton, &QToolButton::clicked, this,
            [this] { PopoverWidget::closePopoverContaining(this); });
    m_commitButton->setObjectName(QStringLiteral("simulatedTimeCommitButton"));
    m_commitButton->setDefaultAction(m_commitAction);
    const int iconSize = style()->pixelMetric(QStyle::PM_ToolBarIconSize, nullptr, this);
    for (QToolButton* button : {m_resetButton, m_commitButton})
        button->setIconSize(QSize(iconSize, iconSize));

    auto* layout = new QGridLayout(this);
    layout->addWidget(m_heading, 0, 0, 1, 2, Qt::AlignCenter);
    layout->addWidget(m_calendar, 1, 0, 1, 2);
    layout->addWidget(m_timeField, 2, 0, 1, 2, Qt::AlignCenter);
    layout->addWidget(m_resetButton, 3, 0, Qt::AlignLeft);
    layout->addWidget(m_commitButton, 3, 1, Qt::AlignRight);

    updateTimeFormat();
    updateIcons();
}

void SimulatedDateTimeEdit::retranslate()
{
    m_heading->setText(tr("Set the date and time to simulate"));
    setActionText(m_commitAction, tr("Commit"), tr("Set the simulated date and time"));
}

void SimulatedDateTimeEdit::changeEvent(QEvent* event)
{
    switch (event->type()) {
    case QEvent::LocaleChange:
        updateTimeFormat();
        break;
    case QEvent::FontChange:
        m_calendar->setMinimumCellSize(calendarCellSize(font()));
        break;
    case QEvent::StyleChange:
        updateIcons();
        break;
    default:
        break;
    }
    TranslatableWidget::changeEvent(event);
}

void SimulatedDateTimeEdit::showEvent(QShowEvent* event)
{
    TranslatableWidget::showEvent(event);
    // A theme switched before the editor was first shown sent it no style change.
    updateIcons();
    const QDateTime now = m_clock.dateTime();
    m_calendar->setSelectedDate(now.date());
    m_timeField->setTime(now.time());
    m_timeField->setFocus();
}

void SimulatedDateTimeEdit::commit()
{
    m_clock.setDateTime(QDateTime(m_calendar->selectedDate(), m_timeField->time(), Qt::UTC));
    PopoverWidget::closePopoverContaining(this);
}

void SimulatedDateTimeEdit::updateIcons()
{
    m_commitAction->setIcon(
        createThemeIcon(u"commit", {ThemeIconVariant{QIcon::Normal, QIcon::Off}}));
    const auto [previous, next] =
        arrowIconPair(QStyle::PM_ToolBarIconSize, style(), devicePixelRatioF());
    m_calendar->navigationBar()->previousAction()->setIcon(previous);
    m_calendar->navigationBar()->nextAction()->setIcon(next);
}

void SimulatedDateTimeEdit::updateTimeFormat()
{
    m_timeField->setDisplayFormat(simulatedTimeFormat(QLocale::system()));
}
