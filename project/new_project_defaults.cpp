#include "project/new_project_defaults.h"

#include "model/programming/colour_data_state.h"
#include "model/programming/playback_group.h"

#include "archive/object_access.h"
#include "archive/object_ptr.h"

#include <QChar>
#include <QColor>
#include <QString>

void addDefaultPlaybackGroups(int dbId)
{
    for (std::uint32_t number = 1; number <= 8; ++number) {
        auto group = Archive::ObjectPtr<PlaybackGroup>::create();
        group->setNumber(number);
        group->setUserName(QString(QChar(char16_t(64 + number))));
        Archive::ObjectId id = Archive::INVALID_OBJECT;
        Archive::addObject(getArrayIdForType<PlaybackGroup>(), id, group, dbId);
    }
}

std::vector<std::uint32_t> defaultPaletteColours()
{
    std::vector<std::uint32_t> colours;
    for (int i = 0; i < 12; ++i)
        colours.push_back(QColor::fromHsvF(i / 12.0, 1.0, 1.0, 1.0).rgba());
    colours.push_back(0xFFFFFFFFu);
    return colours;
}

void writeDefaultColourList(int dbId)
{
    if (auto palette =
            Archive::ObjectPtr<ColourDataState>::edit(ColourDataState::singletonId, dbId))
        palette->setPaletteColours(defaultPaletteColours());
}
