#include "helpers/scheduled_event_editor.h"

#include "widgets/tovik_style.h"

#include "commands/tovik_undo_manager.h"
#include "commands/undo_engine_services.h"

#include "appengine/usage_tracker.h"

#include "scheduling/scheduling_event.h"

#include <QApplication>
#include <QLabel>

const QTime ScheduledEventEditor::defaultStartTime(12, 0);
const Scheduling::AstroTime
    ScheduledEventEditor::defaultStartAstroTime(Scheduling::AstroType::Sunrise, 0);

ScheduledEventEditor::ScheduledEventEditor(TovikAppEngine& engine) : m_engine(engine) {}

ScheduledEventEditor::~ScheduledEventEditor() = default;

void ScheduledEventEditor::setEvent(Archive::ObjectId eventId, std::uint8_t generatorKind,
                                    const QDate& instanceDate)
{
    const bool changed =
        eventId != m_eventId || generatorKind != m_generatorKind || instanceDate != m_instanceDate;
    m_eventId = eventId;
    m_generatorKind = generatorKind;
    m_instanceDate = instanceDate;
    eventAssigned();
    if (changed) {
        resetHeldValues();
        refresh(eventId);
    }
}

Archive::ConstObjectPtr<Tovik::SchedulingEvent> ScheduledEventEditor::findEvent() const
{
    return Archive::ConstObjectPtr<Tovik::SchedulingEvent>::find(m_eventId);
}

std::int64_t ScheduledEventEditor::tagId() const
{
    const auto found = findEvent();
    if (!found || found->targetType() != Tovik::SchedulingEvent::tagTarget)
        return -1;
    return found->targetId();
}

std::uint32_t ScheduledEventEditor::tagSetId() const
{
    const std::int64_t tag = tagId();
    if (tag < 0)
        return Archive::INVALID_OBJECT;
    return UsageTracker::getTagSetForTag(static_cast<std::uint32_t>(tag));
}

std::optional<Scheduling::Extent> ScheduledEventEditor::currentExtent() const
{
    const auto found = findEvent();
    if (!found)
        return std::nullopt;
    if (m_instanceDate.isValid())
        return found->extentForSeriesDate(m_instanceDate);
    return found->extent();
}

TovikUndoManager* ScheduledEventEditor::undoManager() const
{
    return engineUndoManager(m_engine);
}

int firstWeekdayOfDayFlags(std::uint8_t days)
{
    for (int bit = 0; bit < 7; ++bit) {
        if (days & (1u << bit))
            return (bit + 1) % 7;
    }
    return 7;
}

void setNegativeTextColour(QLabel* label)
{
    QPalette palette = label->palette();
    for (const QPalette::ColorGroup group :
         {QPalette::Active, QPalette::Disabled, QPalette::Inactive})
        palette.setBrush(group, QPalette::WindowText,
                         TovikStyle::colourOf(QApplication::style(), group, TovikStyle::Negative));
    label->setPalette(palette);
}
