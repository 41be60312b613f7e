#include "helpers/configure_tags/configure_open_period_widget.h"

#include "helpers/configure_tags/day_select.h"

#include "commands/open_period_commands.h"
#include "commands/tovik_undo_manager.h"
#include "commands/undo_engine_services.h"

#include "models/item_model_engine_services.h"
#include "models/opening_times_model.h"

#include "appengine/tovik_app_engine.h"

#include "scheduling/event/event_instance.h"

#include "zelkor_core/calendar.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QTimeEdit>
#include <QVBoxLayout>

#include <limits>
#include <memory>

namespace {

constexpr std::int64_t secondsInDay = 86400;

} // namespace

ConfigureOpenPeriodWidget::ConfigureOpenPeriodWidget(TovikAppEngine& engine, QWidget* parent)
    : TranslatableWidget<QWidget, Ui::NoForm>(parent), m_engine(engine),
      m_opensLabel(new QLabel(this)), m_startDay(new DaySelect(this)),
      m_startTimeLabel(new QLabel(this)), m_startTime(new QTimeEdit(this)),
      m_endCaption(new QStackedWidget(this)), m_closesLabel(new QLabel(m_endCaption)),
      m_sameDayLabel(new QLabel(m_endCaption)), m_endChoice(new QStackedWidget(this)),
      m_endDay(new DaySelect(m_endChoice)), m_sameDayBox(new QWidget(m_endChoice)),
      m_sameDay(new QCheckBox(m_sameDayBox)), m_endTimeLabel(new QLabel(this)),
      m_endTime(new QTimeEdit(this))
{
    m_startDay->setObjectName(QStringLiteral("startDay"));
    m_startTime->setObjectName(QStringLiteral("startTime"));
    m_endDay->setObjectName(QStringLiteral("endDay"));
    m_sameDay->setObjectName(QStringLiteral("sameDay"));
    m_endTime->setObjectName(QStringLiteral("endTime"));
    m_sameDayLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_endCaption->addWidget(m_closesLabel);
    m_endCaption->addWidget(m_sameDayLabel);
    m_endChoice->addWidget(m_endDay);
    // The box keeps its own size beside the caption rather than the width of the weekday list.
    auto* boxLayout = new QHBoxLayout(m_sameDayBox);
    boxLayout->setContentsMargins(0, 0, 0, 0);
    boxLayout->addWidget(m_sameDay);
    boxLayout->addStretch();
    m_endChoice->addWidget(m_sameDayBox);

    auto* grid = new QGridLayout;
    grid->addWidget(m_opensLabel, 0, 0);
    grid->addWidget(m_startDay, 0, 1);
    grid->addWidget(m_startTimeLabel, 0, 2);
    grid->addWidget(m_startTime, 0, 3);
    grid->addWidget(m_endCaption, 1, 0);
    grid->addWidget(m_endChoice, 1, 1);
    grid->addWidget(m_endTimeLabel, 1, 2);
    grid->addWidget(m_endTime, 1, 3);
    grid->setColumnStretch(4, 1);
    grid->setRowStretch(2, 1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(grid);
    layout->addStretch();

    if (OpeningTimesModel* model = engineOpeningTimesModel(engine))
        connect(model, &OpeningTimesModel::itemsChanged, this, &ConfigureOpenPeriodWidget::refresh);
    connect(m_startDay, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &ConfigureOpenPeriodWidget::onStartDayChanged);
    connect(m_startTime, &QTimeEdit::timeChanged, this,
            &ConfigureOpenPeriodWidget::onStartTimeChanged);
    connect(m_endDay, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &ConfigureOpenPeriodWidget::onEndChanged);
    connect(m_endTime, &QTimeEdit::timeChanged, this, &ConfigureOpenPeriodWidget::onEndChanged);
    connect(m_sameDay, &QCheckBox::clicked, this, &ConfigureOpenPeriodWidget::showEndDaySelector);
}

ConfigureOpenPeriodWidget::~ConfigureOpenPeriodWidget() = default;

const Scheduling::EventInstance* ConfigureOpenPeriodWidget::currentEventInstance() const
{
    const OpeningTimesModel* model = engineOpeningTimesModel(m_engine);
    if (m_eventId < 0 || !model)
        return nullptr;
    return model->findItem(m_eventId);
}

void ConfigureOpenPeriodWidget::setOpenPeriod(Archive::ObjectId eventId)
{
    m_eventId = eventId <= Archive::ObjectId(std::numeric_limits<std::int32_t>::max())
                    ? std::int32_t(eventId)
                    : -1;
    if (!currentEventInstance()) {
        m_eventId = -1;
        return;
    }
    updateEndMode();
    refresh();
}

void ConfigureOpenPeriodWidget::clear()
{
    m_eventId = -1;
    m_tagSetId = -1;
}

void ConfigureOpenPeriodWidget::updateEndMode()
{
    const Scheduling::EventInstance* period = currentEventInstance();
    if (!period)
        return;
    const bool endsAtMidnight = period->getEndDateTime().time() == QTime(0, 0);
    if (period->getExtraDays() <= 0 || (period->duration <= secondsInDay && endsAtMidnight)) {
        m_endChoice->setCurrentWidget(m_sameDayBox);
        m_endCaption->setCurrentWidget(m_sameDayLabel);
        m_sameDay->setChecked(true);
    } else {
        showEndDaySelector();
    }
}

void ConfigureOpenPeriodWidget::showEndDaySelector()
{
    m_endChoice->setCurrentWidget(m_endDay);
    m_endCaption->setCurrentWidget(m_closesLabel);
    const QSignalBlocker blocker(m_sameDay);
    m_sameDay->setChecked(false);
}

bool ConfigureOpenPeriodWidget::closesOnSameDay() const
{
    return m_endChoice->currentWidget() == m_sameDayBox && m_sameDay->isChecked();
}

void ConfigureOpenPeriodWidget::refresh()
{
    const Scheduling::EventInstance* period = currentEventInstance();
    if (!period)
        return;
    const QSignalBlocker startDay(m_startDay), startTime(m_startTime), endDay(m_endDay),
        endTime(m_endTime);
    m_startDay->setWeekday(weekdayIndex(period->start.date()));
    m_startTime->setTime(period->start.time());
    const QDateTime end = period->getEndDateTime();
    m_endDay->setWeekday(weekdayIndex(end.date()));
    m_endTime->setTime(end.time());
    emit startDayChanged();
}

template <class Command> void ConfigureOpenPeriodWidget::pushEdit(int weekday, const QTime& time)
{
    if (weekday < 0 || weekday > 6 || !time.isValid() || m_tagSetId < 0 || !currentEventInstance())
        return;
    TovikUndoManager* undo = engineUndoManager(m_engine);
    if (!undo)
        return;
    auto command = std::make_unique<Command>(Archive::ObjectId(m_eventId), weekday, time,
                                             Archive::ObjectId(m_tagSetId));
    undo->push(command);
}

void ConfigureOpenPeriodWidget::onStartDayChanged()
{
    if (m_sameDay->isChecked())
        pushEdit<MoveOpenPeriodCommand>(m_startDay->weekday(), m_startTime->time());
    else
        pushEdit<SetOpenPeriodStartCommand>(m_startDay->weekday(), m_startTime->time());
}

void ConfigureOpenPeriodWidget::onStartTimeChanged()
{
    pushEdit<SetOpenPeriodStartCommand>(m_startDay->weekday(), m_startTime->time());
}

void ConfigureOpenPeriodWidget::onEndChanged()
{
    pushEdit<SetOpenPeriodEndCommand>(m_endDay->weekday(), m_endTime->time());
}

void ConfigureOpenPeriodWidget::retranslate()
{
    m_opensLabel->setText(tr("Opens"));
    m_startTimeLabel->setText(tr("Time"));
    m_closesLabel->setText(tr("Closes"));
    m_endTimeLabel->setText(tr("Time"));
    m_sameDayLabel->setText(tr("Closes on same day"));
}
