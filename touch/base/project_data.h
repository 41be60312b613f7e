// Everything a touch station's interface needs about the project: the spaces, groups and scenes
// it may control, the tag sets, the schedule's events, its page sets, theme and skins, access
// code and date format, and the images its pages show. The station simulation builds one from
// the open project for one station; the touch project manager turns it into the touch models.
#pragma once

#include "touch/base/touch_ids.h"

#include "model/interface/page_set.h"

#include "model/interface/touch_types.h"
#include "zelkor_core/containers/bitvector.h"

#include <QByteArray>
#include <QString>
#include <QUuid>

#include <cstdint>
#include <map>
#include <set>
#include <vector>

namespace Touch {

using IdBits = bitvector;
// Spaces a station can hold: the size of a space bit set.
constexpr std::size_t spaceCapacity = 30;

struct SceneEntry
{
    std::int32_t userNumber = 0;
    QString name;
};

struct SpaceEntry
{
    std::int32_t userNumber = 0;
    std::int32_t sortOrder = 0;
    QString name;
    std::uint32_t colour = 0;
    std::set<SpaceId> childSpaces;
    std::set<GroupId> groups;
    std::map<SceneId, SceneEntry> scenes;
};

struct GroupEntry
{
    std::int32_t userNumber = 0;
    QString name;
    std::uint32_t colour = 0;
};

struct TagEntry
{
    TagId id = noId;
    QString name;
    std::int32_t userNumber = 0;
};

struct TagSetEntry
{
    TagSetId id = noId;
    QString name;
    std::int32_t userNumber = 0;
    std::uint32_t colour = 0;
    bool manualOverrideAllowed = false;
    // In the tag set's own order.
    std::vector<TagEntry> tags;
};

struct EventDisplayRecord
{
    // Target kinds: a scene, anything else.
    static constexpr std::int32_t sceneTarget = 1;
    static constexpr std::int32_t otherTarget = 2;

    std::uint32_t eventId = noId;
    std::int32_t targetKind = otherTarget;
    std::int32_t targetId = -1;
    bool recurring = false;
};

struct ProjectData
{
    std::map<SpaceId, SpaceEntry> spaces;
    std::map<GroupId, GroupEntry> groups;
    std::vector<PageSet> pageSets;
    SpaceId rootSpace = 0;
    std::vector<TagSetEntry> tagSets;
    QUuid theme;
    std::uint32_t themeRevision = 0;
    std::uint8_t defaultSkin = noSkin;
    std::map<TagId, std::uint8_t> tagSkins;
    std::vector<EventDisplayRecord> events;
    bool accessCodeRequired = false;
    QString accessCode;
    std::map<std::uint8_t, QString> pageNames;
    bool use12HourClock = false;
    QString dateFormat = QStringLiteral("dd/MM/yyyy");
    std::map<QUuid, QByteArray> images;
    bool settingsShortcutVisible = false;
    TagSetDisplayMode tagSetDisplayMode = TagSetDisplayMode::Popover;
    // A set bit hides that tag set from the Tags page (the station's visibleTagSets()).
    IdBits visibleTagSets;
};

} // namespace Touch
