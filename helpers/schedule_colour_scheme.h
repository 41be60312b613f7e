// The colours of the schedule: every tag set keeps one colour for as long as the scheme lives (its
// own, or the next of ten palette colours in the order in which they are first asked for), scenes
// take their space's colour, and an event the colour of what it activates. The calendar's
// renderers and list delegates share one scheme so that an event, its tag set and its space look
// alike everywhere.
#pragma once

#include "archive/object_base.h"

#include <QColor>

#include <cstdint>
#include <map>

class SpaceMetaData;

class ScheduleColourScheme
{
public:
    explicit ScheduleColourScheme(const SpaceMetaData* spaceMetaData);

    // The cached colour; else the tag set's own colour field (0 means none), else the next
    // palette colour. The default colour for a missing tag set, uncached.
    QColor tagSetColour(Archive::ObjectId tagSetId);
    // Forgets the handed-out colours; the palette goes on where it stood.
    void clearTagSetColours();
    // A scene event's space colour, a tag event's tag-set colour, else the default colour.
    QColor eventColour(Archive::ObjectId eventId);

    const QColor& defaultColour() const { return m_defaultColour; }

private:
    std::uint32_t m_nextPaletteIndex = 0;
    QColor m_defaultColour;
    const SpaceMetaData* m_spaceMetaData = nullptr;
    std::map<Archive::ObjectId, QColor> m_tagSetColours;
};
