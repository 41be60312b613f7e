#include "helpers/schedule_event_suggestion.h"

#include "appengine/gui_features_manager.h"

#include "archive/object_access.h"

namespace {

constexpr Archive::ArrayId scheduleEventSuggestionArray = 52;
constexpr int scheduleEventSuggestionTagsFeature = 42;

} // namespace

ScheduleEventSuggestion::ScheduleEventSuggestion(GuiFeaturesManager& features)
    : m_transponder(std::make_unique<Archive::ArrayTransponder>(scheduleEventSuggestionArray, 0)),
      m_count(Archive::objectCount(scheduleEventSuggestionArray)),
      m_tagsShown(!features.isFeatureDisabled(scheduleEventSuggestionTagsFeature))
{
    m_transponder->callback = [this](const Archive::ArrayChangeSignal&) { recount(); };
}

ScheduleEventSuggestion::~ScheduleEventSuggestion()
{
    m_transponder.reset();
}

const QUuid& ScheduleEventSuggestion::id() const
{
    static const QUuid value(QStringLiteral("{3239410E-9DA5-4FA2-8C60-70C1C3264F5B}"));
    return value;
}

QString ScheduleEventSuggestion::title() const
{
    return tr("Schedule an event");
}

QString ScheduleEventSuggestion::description() const
{
    if (m_tagsShown)
        return tr("Use the calendar to schedule scene and tag activations.");
    return tr("Use the calendar to schedule scene activations.");
}

bool ScheduleEventSuggestion::isComplete() const
{
    return m_count != 0;
}

QUuid ScheduleEventSuggestion::walkthroughId() const
{
    return QUuid(QStringLiteral("{6C036C85-071A-4B45-83F0-E13DB1FF9B9A}"));
}

void ScheduleEventSuggestion::recount()
{
    const std::uint32_t count = Archive::objectCount(scheduleEventSuggestionArray);
    if (count == m_count)
        return;
    m_count = count;
    emit completeChanged(isComplete());
}
