#include "helpers/edit_end_time_widget.h"

#include "helpers/astro_time_edit.h"
#include "helpers/configure_tags/day_month_widget.h"
#include "helpers/duration_edit.h"

#include "widgets/tovik_segmented_control.h"
#include "widgets/tovik_subtitle_label.h"

#include "commands/open_period_commands.h"
#include "commands/operations/schedule_builder.h"
#include "commands/schedule_commands.h"
#include "commands/set_annual_event_tag_date_command.h"
#include "commands/set_tag_actual_time_command.h"
#include "commands/set_tag_astro_time_command.h"

#include "zelkor_widgets/shrink_wrapped_stacked_widget.h"

#include "model/tag_set.h"

#include "scheduling/astronomical_event_calculator.h"
#include "scheduling/event/series_dates.h"
#include "scheduling/scheduling_event.h"

#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QTimeEdit>
#include <QVBoxLayout>

#include <climits>

const QTime EditEndTimeWidget::defaultEndTime(13, 0);
const Scheduling::AstroTime EditEndTimeWidget::defaultEndAstroTime(Scheduling::AstroType::Sunset,
                                                                   0);

std::uint32_t endEditorFlags(std::uint8_t generatorKind)
{
    switch (generatorKind) {
    case 1:
    case 2:
        return 24;
    case 3:
        return 0;
    case 4:
        return 16;
    case 6:
        return 2;
    default:
        return 29;
    }
}

std::pair<Scheduling::AstroTime, QDate> nextSunriseOrSunset(const QDateTime& dateTime,
                                                            Scheduling::AstronomicalTimeSource& sun)
{
    const Scheduling::AstroTime sunrise(Scheduling::AstroType::Sunrise, 0);
    const Scheduling::AstroTime sunset(Scheduling::AstroType::Sunset, 0);
    const QDateTime rise =
        Scheduling::resolveAstroTime(sun, sunrise, dateTime.date(), dateTime.time());
    const QDateTime set =
        Scheduling::resolveAstroTime(sun, sunset, dateTime.date(), dateTime.time());
    if (rise.isValid() && (!set.isValid() || rise < set))
        return {sunrise, rise.date()};
    return {sunset, set.isValid() ? set.date() : dateTime.date()};
}

namespace {

QWidget* endPage(std::initializer_list<QWidget*> inputs)
{
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    for (QWidget* input : inputs)
        layout->addWidget(input);
    layout->addStretch();
    return page;
}

} // namespace

EditEndTimeWidget::EditEndTimeWidget(TovikAppEngine& engine, QWidget* parent)
    : TranslatableWidget(parent), ScheduledEventEditor(engine),
      m_title(new TovikSubtitleLabel(this)), m_seasonEdit(new DayMonthWidget(this)),
      m_segments(new TovikSegmentedControl(this)), m_endError(new QLabel(this)),
      m_stack(new ShrinkWrappedStackedWidget(this)), m_duration(new DurationEdit),
      m_endDate(new QDateEdit), m_endTime(new QTimeEdit), m_astroEndDate(new QDateEdit),
      m_astroEnd(new AstroTimeEdit), m_autoLabel(new QLabel)
{
    for (int segment = 0; segment < 4; ++segment)
        m_segments->addItem(QString());
    m_endError->hide();
    setNegativeTextColour(m_endError);
    m_autoLabel->setWordWrap(true);
    m_stack->addWidget(endPage({m_duration}));
    m_stack->addWidget(endPage({m_endDate, m_endTime}));
    m_stack->addWidget(endPage({m_astroEndDate, m_astroEnd}));
    m_stack->addWidget(endPage({m_autoLabel}));
    setFocusProxy(m_segments);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_title);
    layout->addWidget(m_seasonEdit);
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(m_segments);
    row->addStretch(1);
    row->addWidget(m_endError);
    layout->addLayout(row);
    layout->addWidget(m_stack);

    connect(m_duration, &DurationEdit::valueChanged, this, &EditEndTimeWidget::onDurationChanged);
    connect(m_endDate, &QDateEdit::userDateChanged, this, &EditEndTimeWidget::onEndDateChanged);
    connect(m_astroEndDate, &QDateEdit::userDateChanged, this,
            &EditEndTimeWidget::onEndDateChanged);
    connect(m_seasonEdit, &DayMonthWidget::dateChanged, this,
            &EditEndTimeWidget::onSeasonDateChanged);
    connect(m_endTime, &QTimeEdit::userTimeChanged, this, &EditEndTimeWidget::onEndTimeChanged);
    connect(m_astroEnd, &AstroTimeEdit::timeChanged, this,
            &EditEndTimeWidget::onEndAstroTimeChanged);
    connect(m_segments, &TovikSegmentedControl::currentIndexChanged, this,
            &EditEndTimeWidget::onSegmentChanged);
    connect(m_segments, &TovikSegmentedControl::clicked, this, [this](int index) {
        if (index == 0)
            m_duration->setFocus();
        else if (index == 1)
            m_endDate->setFocus();
        else if (index == 2)
            m_astroEndDate->setFocus();
    });
}

EditEndTimeWidget::~EditEndTimeWidget() = default;

void EditEndTimeWidget::resetHeldValues()
{
    m_heldDuration = 3600;
    m_heldEndDate = QDate::currentDate();
    m_heldEndTime = defaultEndTime;
    m_heldAstroEnd = defaultEndAstroTime;
}

void EditEndTimeWidget::refresh(Archive::ObjectId)
{
    const auto event = findEvent();
    const auto extent = currentExtent();
    if (!event || !extent)
        return;
    AstronomicalEventCalculator projectSun;
    if (!m_sun)
        projectSun.setLocationFromProject();
    Scheduling::AstronomicalTimeSource& sun = m_sun ? *m_sun : projectSun;

    const Scheduling::EventEndType endType = extent->getEndType();
    const QDateTime start = extent->getStartDateTime(sun);
    switch (endType) {
    case Scheduling::EventEndType::Duration: {
        m_heldDuration = extent->getDuration();
        const QDateTime end = start.addSecs(m_heldDuration);
        m_heldEndDate = end.date();
        m_heldEndTime = end.time();
        std::tie(m_heldAstroEnd, m_heldAstroEndDate) = nextSunriseOrSunset(end, sun);
        break;
    }
    case Scheduling::EventEndType::DateTime:
        m_heldEndDate = extent->getEndDate();
        m_heldEndTime = extent->getEndTime();
        m_heldDuration = extent->getDurationSeconds(sun);
        std::tie(m_heldAstroEnd, m_heldAstroEndDate) =
            nextSunriseOrSunset(extent->getEndDateTime(sun), sun);
        break;
    case Scheduling::EventEndType::AstronomicalEvent:
        m_heldEndDate = extent->getEndDate();
        m_heldAstroEndDate = extent->getEndDate();
        m_heldAstroEnd = extent->getEndAstroTime();
        m_heldDuration = extent->getDurationSeconds(sun);
        m_heldEndTime = extent->getEndDateTime(sun).time();
        break;
    case Scheduling::EventEndType::Auto:
        break;
    }

    const QSignalBlocker segmentsBlocker(m_segments);
    const QSignalBlocker durationBlocker(m_duration);
    const QSignalBlocker endDateBlocker(m_endDate);
    const QSignalBlocker astroDateBlocker(m_astroEndDate);
    const QSignalBlocker timeBlocker(m_endTime);
    const QSignalBlocker astroBlocker(m_astroEnd);
    const QSignalBlocker seasonBlocker(m_seasonEdit);

    const std::uint8_t kind = generatorKind();
    const std::uint32_t flags = endEditorFlags(kind);
    const int index = static_cast<int>(endType);
    m_segments->setVisible(kind != 3 && kind != 4 && kind != 6);
    m_segments->setCurrentIndex(index);
    m_stack->setCurrentIndex(index);
    m_segments->setItemEnabled(0, flags & 4);
    m_segments->setItemEnabled(3, tagId() >= 0);
    m_seasonEdit->setVisible(flags & 2);
    m_duration->setDaysHidden(!(flags & 1));
    m_endDate->setVisible(flags & 1);
    m_astroEndDate->setVisible(flags & 1);

    m_duration->setValue(std::chrono::seconds(m_heldDuration));
    if (m_heldEndDate.isValid()) {
        m_seasonEdit->setDay(m_heldEndDate.day());
        m_seasonEdit->setMonth(static_cast<Zelkor::Month>(m_heldEndDate.month() - 1));
    }
    m_endDate->setDate(m_heldEndDate);
    m_endTime->setTime(m_heldEndTime);
    m_astroEndDate->setDate(m_heldAstroEndDate);
    m_astroEnd->setTime(m_heldAstroEnd);
    m_autoLabel->setText(autoText());
    m_segments->setItemText(
        1, kind == userEventKind || (kind != 1 && kind != 2 && kind != 3 && kind != 4 && kind != 6)
               ? tr("Date and time")
               : tr("Time"));
}

QString EditEndTimeWidget::autoText() const
{
    const auto event = findEvent();
    if (!event)
        return QString();
    int count = 1;
    if (!instanceDate().isValid() && event->recurrencePattern().isRecurring()) {
        const auto& end = event->recurrenceEnd();
        if (end.getType() == Scheduling::RecurrenceEndType::Forever) {
            count = INT_MAX;
        } else if (end.getType() == Scheduling::RecurrenceEndType::Count) {
            count = end.getCount();
        } else {
            AstronomicalEventCalculator sun;
            sun.setLocationFromProject();
            count = Scheduling::countOccurrences(*event, m_sun ? *m_sun : sun);
        }
    }
    if (tagId() >= 0)
        return tr("This/these event(s) will end when the active tag for this behaviour is next "
                  "scheduled to change, or when the behaviour's timeout is reached",
                  nullptr, count);
    return tr("This/these event(s) will end when the active scene for this space is next "
              "scheduled to change",
              nullptr, count);
}

void EditEndTimeWidget::setEndErrorVisible(bool visible)
{
    m_endError->setVisible(visible);
    if (!visible)
        return;
    const auto event = findEvent();
    if (!event)
        return;
    switch (event->extent().getEndType()) {
    case Scheduling::EventEndType::Duration:
        m_duration->setFocus();
        break;
    case Scheduling::EventEndType::DateTime:
        m_endDate->setFocus();
        break;
    case Scheduling::EventEndType::AstronomicalEvent:
        m_astroEndDate->setFocus();
        break;
    case Scheduling::EventEndType::Auto:
        break;
    }
}

void EditEndTimeWidget::retranslate()
{
    m_title->setText(tr("Set when the event ends"));
    m_segments->setItemText(0, tr("Duration"));
    m_segments->setItemText(1, generatorKind() == userEventKind ? tr("Date and time") : tr("Time"));
    m_segments->setItemText(2, tr("Astronomical event"));
    m_segments->setItemText(3, tr("Auto"));
    m_endError->setText(tr("The event's end must be later than its start"));
    m_autoLabel->setText(autoText());
}

std::int64_t EditEndTimeWidget::nextTagId() const
{
    const auto tagSet = Archive::ConstObjectPtr<TagSet>::find(tagSetId());
    if (!tagSet || tagId() < 0)
        return -1;
    const TovikOperations::ScheduleBuilder builder;
    const auto tag = static_cast<std::uint32_t>(tagId());
    const std::uint32_t next = generatorKind() == 6 ? builder.nextSeasonTag(*tagSet, tag)
                                                    : builder.nextTagByTime(*tagSet, tag);
    return next == std::uint32_t(-1) ? -1 : std::int64_t{next};
}

template <class Edit> void EditEndTimeWidget::pushSeriesOrInstance(Edit&& edit)
{
    if (!findEvent())
        return;
    push(edit(instanceDate()));
}

void EditEndTimeWidget::onDurationChanged(std::chrono::seconds duration)
{
    const std::int64_t seconds = duration.count();
    pushSeriesOrInstance([&](const QDate& instance) {
        return instance.isValid() ? SetEventPropertyCommand::duration(eventId(), instance, seconds)
                                  : SetEventPropertyCommand::duration(eventId(), seconds);
    });
}

void EditEndTimeWidget::onEndDateChanged(const QDate& date)
{
    if (!date.isValid())
        return;
    if (generatorKind() == 6) {
        onSeasonDateChanged(date.day(), static_cast<Zelkor::Month>(date.month() - 1));
    } else if (generatorKind() == userEventKind) {
        pushSeriesOrInstance([&](const QDate& instance) {
            return instance.isValid() ? SetEventPropertyCommand::endDate(eventId(), instance, date)
                                      : SetEventPropertyCommand::endDate(eventId(), date);
        });
    }
}

void EditEndTimeWidget::onSeasonDateChanged(int day, Zelkor::Month month)
{
    const auto event = findEvent();
    if (!event)
        return;
    if (generatorKind() == 6) {
        // Day and month alone, so that 29 February stays a valid first day.
        const std::int64_t next = nextTagId();
        if (next >= 0)
            push(std::make_unique<SetAnnualEventTagDateCommand>(static_cast<std::uint32_t>(next),
                                                                day, static_cast<int>(month)));
        return;
    }
    onEndDateChanged(QDate(event->extent().getEndDate().year(), static_cast<int>(month) + 1, day));
}

void EditEndTimeWidget::onEndTimeChanged(const QTime& time)
{
    const auto event = findEvent();
    if (!event)
        return;
    switch (generatorKind()) {
    case 1:
    case 2:
        if (nextTagId() >= 0)
            push(std::make_unique<SetTagActualTimeCommand>(static_cast<std::uint32_t>(nextTagId()),
                                                           time));
        break;
    case 4: {
        int day = firstWeekdayOfDayFlags(event->recurrencePattern().getWeeklyDays());
        if (day != 7) {
            const auto& base = event->extent();
            day = static_cast<int>((day + base.getStartDate().daysTo(base.getEndDate())) % 7);
        }
        push(std::make_unique<SetOpenPeriodEndCommand>(eventId(), day, time, tagSetId()));
        break;
    }
    case userEventKind:
        pushSeriesOrInstance([&](const QDate& instance) {
            return instance.isValid() ? SetEventPropertyCommand::endTime(eventId(), instance, time)
                                      : SetEventPropertyCommand::endTime(eventId(), time);
        });
        break;
    default:
        break;
    }
}

void EditEndTimeWidget::onEndAstroTimeChanged(const Scheduling::AstroTime& time)
{
    if (generatorKind() == 1 || generatorKind() == 2) {
        if (findEvent() && nextTagId() >= 0)
            push(std::make_unique<SetTagAstroTimeCommand>(static_cast<std::uint32_t>(nextTagId()),
                                                          time));
    } else if (generatorKind() == userEventKind) {
        pushSeriesOrInstance([&](const QDate& instance) {
            return instance.isValid()
                       ? SetEventPropertyCommand::endAstroTime(eventId(), instance, time)
                       : SetEventPropertyCommand::endAstroTime(eventId(), time);
        });
    }
}

void EditEndTimeWidget::onSegmentChanged(int index)
{
    m_stack->setCurrentIndex(index);
    const bool rhythm = generatorKind() == 1 || generatorKind() == 2;
    const bool user = generatorKind() == userEventKind;
    switch (index) {
    case 0:
        onDurationChanged(std::chrono::seconds(std::max<std::int64_t>(0, m_heldDuration)));
        break;
    case 1:
        if (rhythm)
            onEndTimeChanged(m_heldEndTime);
        else if (user)
            pushSeriesOrInstance([&](const QDate& instance) {
                return instance.isValid()
                           ? SetEventPropertyCommand::endDateAndTime(eventId(), instance,
                                                                     m_heldEndDate, m_heldEndTime)
                           : SetEventPropertyCommand::endDateAndTime(eventId(), m_heldEndDate,
                                                                     m_heldEndTime);
            });
        break;
    case 2:
        if (rhythm)
            onEndAstroTimeChanged(m_heldAstroEnd);
        else if (user)
            pushSeriesOrInstance([&](const QDate& instance) {
                return instance.isValid()
                           ? SetEventPropertyCommand::endDateAndAstroTime(
                                 eventId(), instance, m_heldAstroEndDate, m_heldAstroEnd)
                           : SetEventPropertyCommand::endDateAndAstroTime(
                                 eventId(), m_heldAstroEndDate, m_heldAstroEnd);
            });
        break;
    case 3:
        pushSeriesOrInstance([&](const QDate& instance) {
            return instance.isValid() ? SetEventPropertyCommand::endTypeAuto(eventId(), instance)
                                      : SetEventPropertyCommand::endTypeAuto(eventId());
        });
        break;
    default:
        break;
    }
}
