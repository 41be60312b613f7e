#include "models/schedule_tag_set_model.h"

#include "operations/schedule_generator_kind.h"

#include "appengine/usage_tracker.h"

#include "scheduling/event/event.h"
#include "scheduling/scheduling_event.h"

#include "model/programming/scene.h"
#include "model/programming/schedule_view_state.h"
#include "model/tag_set.h"

#include "archive/const_object_ptr.h"

#include "zelkor_core/containers/bitvector.h"

#include <QDate>

ScheduleTagSetModel::ScheduleTagSetModel(Scheduling::AstronomicalTimeSource* calculator,
                                         QObject* parent)
    : TovikSchedulingModel(calculator, parent)
{
}

ScheduleTagSetModel::~ScheduleTagSetModel() = default;

void ScheduleTagSetModel::restoreFromViewState()
{
    if (const auto state =
            Archive::ConstObjectPtr<ScheduleViewState>::find(ScheduleViewState::singletonId)) {
        m_visibleTagSets = state->visibleTagSets();
        m_visibleSpaces = state->visibleSpaces();
    }
    const QDate today = QDate::currentDate();
    setDateRange(today, today);
}

void ScheduleTagSetModel::onViewStateChanged(const Archive::ObjectChangeSignal& signal)
{
    const Archive::ConstObjectPtr<ScheduleViewState> state(signal.newVersion);
    if (!state)
        return;
    const bool tagSets = replace(m_visibleTagSets, state->visibleTagSets());
    const bool spaces = replace(m_visibleSpaces, state->visibleSpaces());
    if (tagSets || spaces)
        refresh();
}

void ScheduleTagSetModel::onTagSetArrayChanged(const Archive::ArrayChange<TagSet>&) {}

bool ScheduleTagSetModel::replace(bitvector& current, const bitvector& next)
{
    if (current == next)
        return false;
    current = next;
    return true;
}

bool ScheduleTagSetModel::switchBit(bitvector& bits, Archive::ObjectId id, bool on)
{
    const bool member = Zelkor::testBit(bits, id);
    if (member == on)
        return false;
    if (on) {
        if (id >= bits.size())
            bits.resize(std::size_t(id) + 1);
        bits.set(id);
    } else {
        bits.reset(id);
    }
    return true;
}

void ScheduleTagSetModel::setVisibleTagSets(const bitvector& tagSets)
{
    if (replace(m_visibleTagSets, tagSets))
        refresh();
}

void ScheduleTagSetModel::setVisibleSpaces(const bitvector& spaces)
{
    if (replace(m_visibleSpaces, spaces))
        refresh();
}

void ScheduleTagSetModel::setTagSetVisible(Archive::ObjectId id, bool visible)
{
    if (switchBit(m_visibleTagSets, id, visible))
        refresh();
}

void ScheduleTagSetModel::setSpaceVisible(Archive::ObjectId id, bool visible)
{
    if (switchBit(m_visibleSpaces, id, visible))
        refresh();
}

std::int32_t ScheduleTagSetModel::tagSetOfTag(std::uint32_t tagId)
{
    if (tagId == Archive::INVALID_OBJECT)
        return -1;
    const std::uint32_t tagSet = UsageTracker::getTagSetForTag(tagId);
    return tagSet == Archive::INVALID_OBJECT ? -1 : static_cast<std::int32_t>(tagSet);
}

bool ScheduleTagSetModel::acceptsEvent(const Scheduling::Event& event)
{
    if (!TovikSchedulingModel::acceptsEvent(event))
        return false;
    switch (targetKindOf(event)) {
    case Tovik::SchedulingEvent::sceneTarget: {
        const auto scene = Archive::ConstObjectPtr<Scene>::find(event.targetId());
        return scene && Zelkor::testBit(m_visibleSpaces, scene->location().spaceId);
    }
    case Tovik::SchedulingEvent::tagTarget: {
        const std::int32_t tagSetId = tagSetOfTag(event.targetId());
        const auto tagSet = tagSetId < 0 ? Archive::ConstObjectPtr<TagSet>()
                                         : Archive::ConstObjectPtr<TagSet>::find(tagSetId);
        if (!tagSet || !tagSet->isEnabled() || !Zelkor::testBit(m_visibleTagSets, tagSet.id()))
            return false;
        return tagSet->isDefaultTagVisibleOnSchedule() || event.targetId() != tagSet->defaultTag();
    }
    default:
        return true;
    }
}

bool ScheduleTagSetModel::targetChanged(const Scheduling::Event& oldEvent,
                                        const Scheduling::Event& newEvent)
{
    return targetKindOf(oldEvent) != targetKindOf(newEvent) ||
           oldEvent.targetId() != newEvent.targetId();
}

void ScheduleTagSetModel::decorateInstance(Scheduling::EventInstance& instance,
                                           const Scheduling::Event& event)
{
    if (targetKindOf(event) != Tovik::SchedulingEvent::tagTarget) {
        instance.scheduled = true;
        return;
    }
    const std::int32_t tagSetId = tagSetOfTag(event.targetId());
    const auto tagSet = tagSetId < 0 ? Archive::ConstObjectPtr<TagSet>()
                                     : Archive::ConstObjectPtr<TagSet>::find(tagSetId);
    instance.scheduled = tagSet && !isRuleEvent(event) && tagSet->canCalendarEdit();
}
