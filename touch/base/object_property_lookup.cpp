#include "touch/base/object_property_lookup.h"

namespace Touch {

ObjectPropertyLookup::ObjectPropertyLookup(std::shared_ptr<const ScenePropertyLookup> scenes,
                                           std::shared_ptr<const SpacePropertyLookup> spaces,
                                           std::shared_ptr<const TagPropertyLookup> tags,
                                           std::shared_ptr<const TagSetPropertyLookup> tagSets)
    : m_scenes(std::move(scenes)), m_spaces(std::move(spaces)), m_tags(std::move(tags)),
      m_tagSets(std::move(tagSets))
{
}

SpaceId ObjectPropertyLookup::sceneSpaceId(SceneId scene) const
{
    return m_scenes ? m_scenes->sceneSpaceId(scene) : noId;
}

QString ObjectPropertyLookup::sceneName(SceneId scene) const
{
    return m_scenes ? m_scenes->sceneName(scene) : QString();
}

QString ObjectPropertyLookup::spaceName(SpaceId space) const
{
    return m_spaces ? m_spaces->spaceName(space) : QString();
}

QColor ObjectPropertyLookup::spaceColour(SpaceId space) const
{
    return m_spaces ? m_spaces->spaceColour(space) : QColor();
}

TagSetId ObjectPropertyLookup::tagSetId(TagId tag) const
{
    return m_tags ? m_tags->tagSetId(tag) : noId;
}

QString ObjectPropertyLookup::tagName(TagId tag) const
{
    return m_tags ? m_tags->tagName(tag) : QString();
}

QString ObjectPropertyLookup::tagSetName(TagSetId tagSet) const
{
    return m_tagSets ? m_tagSets->tagSetName(tagSet) : QString();
}

QColor ObjectPropertyLookup::tagSetColour(TagSetId tagSet) const
{
    return m_tagSets ? m_tagSets->tagSetColour(tagSet) : QColor();
}

SpaceId ObjectPropertyLookup::highestSpaceId() const
{
    return m_spaces ? m_spaces->highestSpaceId() : noId;
}

TagSetId ObjectPropertyLookup::highestTagSetId() const
{
    return m_tagSets ? m_tagSets->highestTagSetId() : noId;
}

} // namespace Touch
