#include "helpers/schedule_colour_scheme.h"

#include "appengine/space_meta_data.h"
#include "appengine/usage_tracker.h"
#include "archive/const_object_ptr.h"
#include "model/programming/scene.h"
#include "model/tag_set.h"
#include "scheduling/scheduling_event.h"

ScheduleColourScheme::ScheduleColourScheme(const SpaceMetaData* spaceMetaData)
    : m_spaceMetaData(spaceMetaData)
{
}

QColor ScheduleColourScheme::tagSetColour(Archive::ObjectId tagSetId)
{
    if (const auto cached = m_tagSetColours.find(tagSetId); cached != m_tagSetColours.end())
        return cached->second;
    const auto tagSet = Archive::ConstObjectPtr<TagSet>::find(tagSetId);
    if (!tagSet)
        return m_defaultColour;
    QColor colour;
    if (const std::uint32_t own = tagSet->getColour(); own != 0) {
        colour = QColor::fromRgb(QRgb(own));
        colour.setAlpha(255);
    } else {
        colour = QColor::fromRgba(TagSet::colourPalette[m_nextPaletteIndex]);
        m_nextPaletteIndex = (m_nextPaletteIndex + 1) % TagSet::colourPalette.size();
    }
    if (colour.isValid())
        m_tagSetColours.emplace(tagSetId, colour);
    return colour;
}

void ScheduleColourScheme::clearTagSetColours()
{
    m_tagSetColours.clear();
}

QColor ScheduleColourScheme::eventColour(Archive::ObjectId eventId)
{
    const auto event = Archive::ConstObjectPtr<Tovik::SchedulingEvent>::find(eventId);
    if (!event)
        return m_defaultColour;
    switch (event->targetType()) {
    case Tovik::SchedulingEvent::sceneTarget: {
        const auto scene = Archive::ConstObjectPtr<Scene>::find(event->targetId());
        if (!scene || m_spaceMetaData == nullptr)
            return m_defaultColour;
        return m_spaceMetaData->colour(scene->location().spaceId);
    }
    case Tovik::SchedulingEvent::tagTarget:
        return tagSetColour(UsageTracker::getTagSetForTag(event->targetId()));
    default:
        return m_defaultColour;
    }
}
