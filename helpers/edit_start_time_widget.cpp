#include "helpers/edit_start_time_widget.h"

#include "helpers/astro_time_edit.h"
#include "helpers/configure_tags/day_month_widget.h"

#include "widgets/tovik_segmented_control.h"
#include "widgets/tovik_subtitle_label.h"

#include "commands/open_period_commands.h"
#include "commands/schedule_commands.h"
#include "commands/set_annual_event_tag_date_command.h"
#include "commands/set_tag_actual_time_command.h"
#include "commands/set_tag_astro_time_command.h"
#include "commands/set_tag_set_update_time_command.h"

#include "zelkor_widgets/shrink_wrapped_stacked_widget.h"

#include "model/daily_update_tag_set.h"

#include "scheduling/scheduling_event.h"

#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QTimeEdit>
#include <QVBoxLayout>

std::uint32_t startEditorFlags(std::uint8_t generatorKind)
{
    switch (generatorKind) {
    case 1:
    case 2:
        return 28;
    case 3:
        return 32;
    case 4:
        return 16;
    case 6:
        return 34;
    default:
        return 29;
    }
}

namespace {

// A page of the stack: the input above a stretch.
QWidget* stackPage(QWidget* input)
{
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(input);
    layout->addStretch();
    return page;
}

} // namespace

EditStartTimeWidget::EditStartTimeWidget(TovikAppEngine& engine, QWidget* parent)
    : TranslatableWidget(parent), ScheduledEventEditor(engine),
      m_title(new TovikSubtitleLabel(this)), m_generatedNote(new QLabel(this)),
      m_updateTimeLabel(new QLabel(this)), m_updateTimeEdit(new QTimeEdit(this)),
      m_startDateLabel(new QLabel(this)), m_exceptionError(new QLabel(this)),
      m_startDateEdit(new QDateEdit(this)), m_seasonEdit(new DayMonthWidget(this)),
      m_startTimeLabel(new QLabel(this)), m_segments(new TovikSegmentedControl(this)),
      m_stack(new ShrinkWrappedStackedWidget(this)), m_startTimeEdit(new QTimeEdit),
      m_startAstroEdit(new AstroTimeEdit), m_heldStartAstroTime(Scheduling::AstroType::NoEvent, 0)
{
    m_generatedNote->setWordWrap(true);
    m_generatedNote->hide();
    m_exceptionError->setWordWrap(true);
    m_exceptionError->hide();
    setNegativeTextColour(m_exceptionError);
    m_segments->addItem(QString());
    m_segments->addItem(QString());
    m_stack->addWidget(stackPage(m_startTimeEdit));
    m_stack->addWidget(stackPage(m_startAstroEdit));
    setFocusProxy(m_startDateEdit);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_title);
    layout->addWidget(m_generatedNote);
    layout->addWidget(m_updateTimeLabel);
    layout->addWidget(m_updateTimeEdit);
    auto* dateRow = new QHBoxLayout;
    dateRow->setContentsMargins(0, 0, 0, 0);
    dateRow->addWidget(m_startDateLabel);
    dateRow->addStretch(1);
    dateRow->addWidget(m_exceptionError);
    layout->addLayout(dateRow);
    layout->addWidget(m_startDateEdit);
    layout->addWidget(m_seasonEdit);
    layout->addSpacing(m_title->fontMetrics().height());
    layout->addWidget(m_startTimeLabel);
    auto* segmentRow = new QHBoxLayout;
    segmentRow->setContentsMargins(0, 0, 0, 0);
    segmentRow->addWidget(m_segments);
    segmentRow->addStretch(1);
    layout->addLayout(segmentRow);
    layout->addWidget(m_stack);

    connect(m_updateTimeEdit, &QTimeEdit::userTimeChanged, this,
            &EditStartTimeWidget::onUpdateTimeChanged);
    connect(m_startDateEdit, &QDateEdit::userDateChanged, this,
            &EditStartTimeWidget::onStartDateChanged);
    connect(m_seasonEdit, &DayMonthWidget::dateChanged, this,
            &EditStartTimeWidget::onSeasonDateChanged);
    connect(m_startTimeEdit, &QTimeEdit::userTimeChanged, this,
            &EditStartTimeWidget::onStartTimeChanged);
    connect(m_startAstroEdit, &AstroTimeEdit::timeChanged, this,
            &EditStartTimeWidget::onStartAstroTimeChanged);
    connect(m_segments, &TovikSegmentedControl::currentIndexChanged, this,
            &EditStartTimeWidget::onSegmentChanged);
    connect(m_segments, &TovikSegmentedControl::clicked, this, [this](int index) {
        if (index == 0)
            m_startTimeEdit->setFocus();
        else if (index == 1)
            m_startAstroEdit->setFocus();
    });
}

EditStartTimeWidget::~EditStartTimeWidget() = default;

void EditStartTimeWidget::resetHeldValues()
{
    m_heldStartTime = defaultStartTime;
    m_heldStartAstroTime = defaultStartAstroTime;
}

void EditStartTimeWidget::refresh(Archive::ObjectId)
{
    const auto extent = currentExtent();
    if (!extent)
        return;
    const QSignalBlocker segmentsBlocker(m_segments);
    const QSignalBlocker dateBlocker(m_startDateEdit);
    const QSignalBlocker seasonBlocker(m_seasonEdit);
    const QSignalBlocker timeBlocker(m_startTimeEdit);
    const QSignalBlocker astroBlocker(m_startAstroEdit);
    const QSignalBlocker updateBlocker(m_updateTimeEdit);

    const std::uint8_t kind = generatorKind();
    const std::uint32_t flags = startEditorFlags(kind);
    int index = 0;
    if (extent->getStartTimeType() == Scheduling::TimeType::Astronomical) {
        m_heldStartAstroTime = extent->getStartAstroTime();
        index = 1;
    } else {
        m_heldStartTime = extent->getStartTime();
    }

    const QDate start = extent->getStartDate();
    const bool season = kind == 6;
    const bool userDate = kind != 1 && kind != 2 && kind != 3 && kind != 4 && !season;
    if (season) {
        m_seasonEdit->setDay(start.day());
        m_seasonEdit->setMonth(static_cast<Zelkor::Month>(start.month() - 1));
    } else if (userDate) {
        m_startDateEdit->setDate(start);
    }
    m_startDateLabel->setVisible(season || userDate);
    m_startDateEdit->setVisible(userDate);
    m_seasonEdit->setVisible(season);
    m_generatedNote->setVisible(kind != userEventKind);

    const bool updateTimeRow = kind == 3 || kind == 6;
    if (updateTimeRow) {
        index = 0;
        // The tag set's own time, so that a nudge of the edit starts from what is stored.
        const auto tagSet = Archive::ConstObjectPtr<TagSet>::find(tagSetId());
        if (const auto* daily = dynamic_cast<const DailyUpdateTagSet*>(tagSet.get()))
            m_updateTimeEdit->setTime(daily->updateTime());
    } else {
        m_startTimeEdit->setTime(m_heldStartTime);
        if (flags & 8)
            m_startAstroEdit->setTime(m_heldStartAstroTime);
        else
            index = 0;
    }
    m_startTimeLabel->setVisible(!updateTimeRow);
    m_stack->setVisible(!updateTimeRow);
    m_updateTimeLabel->setVisible(updateTimeRow);
    m_updateTimeEdit->setVisible(updateTimeRow);
    m_segments->setCurrentIndex(index);
    m_stack->setCurrentIndex(index);
    m_segments->setVisible((flags & 28) == 28);
}

void EditStartTimeWidget::setExceptionErrorVisible(bool visible)
{
    m_exceptionError->setVisible(visible);
    if (visible)
        m_startDateEdit->setFocus();
}

void EditStartTimeWidget::retranslate()
{
    m_title->setText(tr("Set when the event starts"));
    m_generatedNote->setText(tr("This event has been generated from the tag settings. It will "
                                "always be present on the schedule."));
    m_startDateLabel->setText(tr("Set the start date"));
    m_exceptionError->setText(
        tr("An event instance cannot begin on a recurrence exception for the event series."));
    m_startTimeLabel->setText(tr("Set the start time"));
    m_updateTimeLabel->setText(tr("Set the time of day at which tags should change"));
    m_segments->setItemText(0, tr("Time"));
    m_segments->setItemText(1, tr("Astronomical event"));
}

void EditStartTimeWidget::onUpdateTimeChanged(const QTime& time)
{
    if (!findEvent())
        return;
    push(std::make_unique<SetTagSetUpdateTimeCommand>(tagSetId(), time));
}

void EditStartTimeWidget::onStartDateChanged(const QDate& date)
{
    if (!findEvent() || !date.isValid())
        return;
    if (generatorKind() == 6) {
        onSeasonDateChanged(date.day(), static_cast<Zelkor::Month>(date.month() - 1));
    } else if (generatorKind() == userEventKind) {
        push(instanceDate().isValid()
                 ? SetEventPropertyCommand::startDate(eventId(), instanceDate(), date)
                 : SetEventPropertyCommand::startDate(eventId(), date));
    }
}

void EditStartTimeWidget::onSeasonDateChanged(int day, Zelkor::Month month)
{
    const auto extent = currentExtent();
    if (!extent)
        return;
    if (generatorKind() == 6) {
        // Day and month alone: 29 February stays a season's first day in every year.
        if (tagId() >= 0)
            push(std::make_unique<SetAnnualEventTagDateCommand>(static_cast<std::uint32_t>(tagId()),
                                                                day, static_cast<int>(month)));
        return;
    }
    onStartDateChanged(QDate(extent->getStartDate().year(), static_cast<int>(month) + 1, day));
}

void EditStartTimeWidget::onStartTimeChanged(const QTime& time)
{
    if (!findEvent())
        return;
    switch (generatorKind()) {
    case 1:
    case 2:
        if (tagId() >= 0)
            push(std::make_unique<SetTagActualTimeCommand>(static_cast<std::uint32_t>(tagId()),
                                                           time));
        break;
    case 4:
        push(std::make_unique<SetOpenPeriodStartCommand>(
            eventId(), firstWeekdayOfDayFlags(findEvent()->recurrencePattern().getWeeklyDays()),
            time, tagSetId()));
        break;
    case userEventKind:
        push(instanceDate().isValid()
                 ? SetEventPropertyCommand::startTime(eventId(), instanceDate(), time)
                 : SetEventPropertyCommand::startTime(eventId(), time));
        break;
    default:
        break;
    }
}

void EditStartTimeWidget::onStartAstroTimeChanged(const Scheduling::AstroTime& time)
{
    if (!findEvent())
        return;
    if (generatorKind() == 1 || generatorKind() == 2) {
        if (tagId() >= 0)
            push(std::make_unique<SetTagAstroTimeCommand>(static_cast<std::uint32_t>(tagId()),
                                                          time));
    } else if (generatorKind() == userEventKind) {
        push(instanceDate().isValid()
                 ? SetEventPropertyCommand::startAstroTime(eventId(), instanceDate(), time)
                 : SetEventPropertyCommand::startAstroTime(eventId(), time));
    }
}

void EditStartTimeWidget::onSegmentChanged(int index)
{
    m_stack->setCurrentIndex(index);
    if (index == 0)
        onStartTimeChanged(m_heldStartTime);
    else if (index == 1)
        onStartAstroTimeChanged(m_heldStartAstroTime);
}
