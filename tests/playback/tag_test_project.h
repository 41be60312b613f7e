// A project for the tag engine's tests and benchmark in a real object database: spaces with
// their parents, tag sets of any kind with their tags, and tagged scenes. The helpers add to
// an edit the caller has opened; ids are always given, so tests can place objects at and
// beyond the engine's limits.
#pragma once

#include "model/programming/scene.h"
#include "model/space.h"
#include "model/tag.h"
#include "model/tag_set.h"

#include "archive/array_definition.h"
#include "archive/const_object_ptr.h"
#include "archive/object_access.h"
#include "archive/object_ptr.h"

#include <QString>

#include <chrono>
#include <cstdint>
#include <vector>

namespace TagProject {

// The arrays the tag engine reads, each with room beyond the engine's limits.
inline const Archive::ArrayDefinition* arrayDefinitions()
{
    static const Archive::ArrayDefinition definitions[] = {
        {0, 0xBFFFFFFFu, QStringLiteral("misc"), 23},
        {45, 0xBFFFFFFFu, QStringLiteral("space"), 100},
        {46, 0xBFFFFFFFu, QStringLiteral("tag_set"), 100},
        {47, 0xBFFFFFFFu, QStringLiteral("tag"), 1000},
        {48, 0xBFFFFFFFu, QStringLiteral("scene"), 1000},
        {-1, 0, QString(), 0}};
    return definitions;
}

// A space under parent (INVALID_OBJECT: the top space).
inline void addSpace(int dbId, Archive::ObjectId id, std::uint32_t parent)
{
    auto space = Archive::ObjectPtr<Space>::create();
    space->setUserId(UserObjectId(id + 1, QStringLiteral("Space %1").arg(id)));
    space->setLocation(SpaceLocation(parent, QPointF()));
    Archive::addObject(getArrayIdForType<Space>(), id, space, dbId);
}

// A tag set of kind Set numbered id + 1, with Tag objects for its tags numbered tag + 1 (tag
// ids beyond the tag array get no object).
template <class Set>
void addTagSet(int dbId, Archive::ObjectId id, const std::vector<std::uint32_t>& tags,
               std::chrono::milliseconds fade = std::chrono::milliseconds(0), bool enabled = true)
{
    auto set = Archive::ObjectPtr<Set>::create();
    set->setUserObjectId(UserObjectId(id + 1, QStringLiteral("Set %1").arg(id)));
    set->setTagIds(tags);
    set->setFadeTime(fade);
    set->setEnabled(enabled);
    Archive::addObject(getArrayIdForType<TagSet>(), id, set, dbId);
    for (std::uint32_t tagId : tags) {
        if (tagId >= 1000 || Archive::ConstObjectPtr<Tag>::findCurrent(tagId, dbId))
            continue;
        auto tag = Archive::ObjectPtr<Tag>::create();
        tag->setUserObjectId(UserObjectId(tagId + 1, QStringLiteral("Tag %1").arg(tagId)));
        Archive::ObjectId tagObjectId = tagId;
        Archive::addObject(getArrayIdForType<Tag>(), tagObjectId, tag, dbId);
    }
}

// A static scene in a space carrying the tags.
inline void addScene(int dbId, Archive::ObjectId id, std::uint32_t space,
                     const std::vector<std::uint32_t>& tags)
{
    auto scene = Archive::ObjectPtr<Scene>::create();
    scene->setUserObjectId(UserObjectId(id + 1, QStringLiteral("Scene %1").arg(id)));
    scene->setType(Scene::Static);
    scene->setLocation(SpaceLocation(space, QPointF()));
    for (std::uint32_t tag : tags)
        scene->setTag(tag, true);
    Archive::addObject(getArrayIdForType<Scene>(), id, scene, dbId);
}

} // namespace TagProject
