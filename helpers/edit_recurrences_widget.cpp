#include "helpers/edit_recurrences_widget.h"

#include "helpers/exception_date_range_list_edit.h"
#include "helpers/recurrence_edit.h"

#include "widgets/tovik_segmented_control.h"
#include "widgets/tovik_subtitle_label.h"

#include "commands/schedule_commands.h"
#include "commands/set_day_in_day_of_week_tag_command.h"

#include "zelkor_widgets/shrink_wrapped_stacked_widget.h"

#include "scheduling/event/recurrence_rule.h"
#include "scheduling/scheduling_event.h"

#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

std::uint32_t recurrenceEditorFlags(std::uint8_t generatorKind)
{
    switch (generatorKind) {
    case 1:
    case 4:
        return 256;
    case 2:
    case 6:
        return 0;
    case 3:
        return 128;
    default:
        return 448;
    }
}

EditRecurrencesWidget::EditRecurrencesWidget(TovikAppEngine& engine, QWidget* parent)
    : TranslatableWidget(parent), ScheduledEventEditor(engine),
      m_title(new TovikSubtitleLabel(this)), m_rule(new RecurrenceEdit(this)),
      m_dailyNote(new QLabel(this)), m_yearlyNote(new QLabel(this)), m_endLabel(new QLabel(this)),
      m_endSegments(new TovikSegmentedControl(this)),
      m_endStack(new ShrinkWrappedStackedWidget(this)), m_untilDate(new QDateEdit(m_endStack)),
      m_count(new QSpinBox(m_endStack)), m_foreverLabel(new QLabel(m_endStack)),
      m_exceptions(new ExceptionDateRangeListEdit(this))
{
    for (int segment = 0; segment < 3; ++segment)
        m_endSegments->addItem(QString());
    m_count->setRange(2, 1000);
    // The end fields are made inside the stack before the exceptions list, so Tab goes from the
    // end choice to its field and then on to the exceptions.
    m_endStack->addWidget(m_untilDate);
    m_endStack->addWidget(m_count);
    m_endStack->addWidget(m_foreverLabel);
    m_dailyNote->hide();
    m_yearlyNote->hide();
    setFocusProxy(m_rule);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_title);
    layout->addWidget(m_rule);
    layout->addWidget(m_dailyNote);
    layout->addWidget(m_yearlyNote);
    layout->addSpacing(m_title->fontMetrics().height());
    layout->addWidget(m_endLabel);
    auto* segmentRow = new QHBoxLayout;
    segmentRow->setContentsMargins(0, 0, 0, 0);
    segmentRow->addWidget(m_endSegments);
    segmentRow->addStretch(1);
    layout->addLayout(segmentRow);
    layout->addWidget(m_endStack);
    layout->addSpacing(m_title->fontMetrics().height());
    layout->addWidget(m_exceptions);

    connect(m_rule, &RecurrenceEdit::editingFinished, this, &EditRecurrencesWidget::onRuleEdited);
    connect(m_untilDate, &QDateEdit::userDateChanged, this, &EditRecurrencesWidget::pushUntilDate);
    connect(m_count, qOverload<int>(&QSpinBox::valueChanged), this,
            &EditRecurrencesWidget::pushCount);
    connect(m_exceptions, &ExceptionDateRangeListEdit::rangeAdded, this,
            [this](const Scheduling::DateRange& range) {
                if (findEvent())
                    push(std::make_unique<AddOrRemoveExceptionsCommand>(eventId(), range, true));
            });
    connect(m_exceptions, &ExceptionDateRangeListEdit::rangesRemoved, this,
            [this](const std::vector<Scheduling::DateRange>& ranges) {
                if (findEvent())
                    push(std::make_unique<AddOrRemoveExceptionsCommand>(eventId(), ranges, false));
            });
    connect(m_endSegments, &TovikSegmentedControl::currentIndexChanged, this,
            &EditRecurrencesWidget::onEndSegmentChanged);
    connect(m_endSegments, &TovikSegmentedControl::clicked, this, [this](int index) {
        if (index == 0)
            m_untilDate->setFocus();
        else if (index == 1)
            m_count->setFocus();
    });
}

EditRecurrencesWidget::~EditRecurrencesWidget() = default;

void EditRecurrencesWidget::eventAssigned()
{
    setVisible(!instanceDate().isValid());
}

void EditRecurrencesWidget::resetHeldValues()
{
    m_heldUntilDate = QDate();
}

void EditRecurrencesWidget::refresh(Archive::ObjectId)
{
    const auto event = findEvent();
    if (!event || instanceDate().isValid())
        return;
    const Scheduling::RecurrencePattern& pattern = event->recurrencePattern();
    m_rule->setRule(pattern, event->extent().getStartDate());
    const std::uint32_t flags = recurrenceEditorFlags(generatorKind());
    const bool ruleShown = flags & 128;
    m_rule->setVisible(ruleShown);
    m_rule->setTypeHidden(!(flags & 64));

    const Scheduling::RecurrenceType kind = pattern.type();
    m_dailyNote->setVisible(kind == Scheduling::RecurrenceType::Daily && !ruleShown);
    m_yearlyNote->setVisible(kind == Scheduling::RecurrenceType::Yearly && !ruleShown);

    const bool editable = flags & 256;
    m_exceptions->setReadOnly(!editable);
    m_exceptions->setToolTip(editable ? QString() : tr("Cannot add an exception to this series"));
    if (flags & 64)
        m_exceptions->allowAdding();
    else
        m_exceptions->refuseAdding(tr("Cannot add an exception to this series"));

    const bool recurs = kind != Scheduling::RecurrenceType::None;
    const bool endShown = generatorKind() == userEventKind && recurs;
    m_endLabel->setVisible(endShown);
    m_endSegments->setVisible(endShown);
    m_endStack->setVisible(recurs);
    m_exceptions->setVisible(recurs);
    if (!recurs)
        return;

    const Scheduling::RecurrenceEnd& end = event->recurrenceEnd();
    if (end.getType() == Scheduling::RecurrenceEndType::Date)
        m_heldUntilDate = end.getEndDate();
    else if (end.getType() == Scheduling::RecurrenceEndType::Count)
        m_heldCount = end.getCount();
    const QSignalBlocker segmentsBlocker(m_endSegments);
    const QSignalBlocker untilBlocker(m_untilDate);
    const QSignalBlocker countBlocker(m_count);
    const QSignalBlocker exceptionsBlocker(m_exceptions);
    const int index = static_cast<int>(end.getType());
    m_endSegments->setCurrentIndex(index);
    m_endStack->setCurrentIndex(index);
    // After the page change, which shows its page: generated events show their note instead.
    m_foreverLabel->setVisible(ruleShown);
    m_untilDate->setDate(m_heldUntilDate);
    m_count->setValue(m_heldCount);
    const auto& exceptions = event->exceptions();
    m_exceptions->setRanges({exceptions.begin(), exceptions.end()});
}

void EditRecurrencesWidget::onRuleEdited(const Scheduling::RecurrencePattern& rule)
{
    const auto event = findEvent();
    if (!event)
        return;
    if (generatorKind() == 3) {
        const std::uint8_t before = event->recurrencePattern().getWeeklyDays();
        const std::uint8_t after = rule.getWeeklyDays();
        const std::uint8_t changed = before ^ after;
        if (tagId() >= 0)
            push(std::make_unique<SetDayInDayOfWeekTagCommand>(
                static_cast<std::uint32_t>(tagId()),
                static_cast<std::uint8_t>(firstWeekdayOfDayFlags(changed)),
                (after & ~before) != 0));
    } else if (generatorKind() == userEventKind) {
        // The recurrence end of the series stays as it is.
        Scheduling::RecurrenceRule full;
        full.pattern = rule;
        full.end = event->recurrenceEnd();
        push(std::make_unique<SetEventRecurrenceCommand>(eventId(), full));
    }
}

void EditRecurrencesWidget::pushUntilDate(const QDate& date)
{
    if (findEvent())
        push(SetEventPropertyCommand::recurrenceEndDate(eventId(), date));
}

void EditRecurrencesWidget::pushCount(int count)
{
    if (findEvent())
        push(SetEventPropertyCommand::occurrenceCount(eventId(), count));
}

void EditRecurrencesWidget::onEndSegmentChanged(int index)
{
    m_endStack->setCurrentIndex(index);
    const auto event = findEvent();
    if (!event)
        return;
    if (index == 0)
        pushUntilDate(m_heldUntilDate.isValid() ? m_heldUntilDate : event->extent().getStartDate());
    else if (index == 1)
        pushCount(m_heldCount);
    else if (index == 2)
        push(SetEventPropertyCommand::recurrenceForever(eventId()));
}

void EditRecurrencesWidget::retranslate()
{
    m_title->setText(tr("Set when the event will recur"));
    m_dailyNote->setText(tr("This event will recur daily forever."));
    m_yearlyNote->setText(tr("This event will recur yearly forever."));
    m_endLabel->setText(tr("When should the recurrence end?"));
    m_endSegments->setItemText(0, tr("Date"));
    m_endSegments->setItemText(1, tr("Number of times"));
    m_endSegments->setItemText(2, tr("Recur forever"));
    m_foreverLabel->setText(tr("This event will recur forever."));
    m_exceptions->setTitle(tr("Exceptions"));
}
