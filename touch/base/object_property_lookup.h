// One facade over the four property lookups of a touch station's object models, through which
// the schedule code asks for names and colours. Each question goes to the model of its kind; a
// missing model answers none (-1, empty text, invalid colour).
#pragma once

#include "touch/base/scene_property_lookup.h"
#include "touch/base/space_property_lookup.h"
#include "touch/base/tag_property_lookup.h"
#include "touch/base/tag_set_property_lookup.h"

#include <memory>

namespace Touch {

class ObjectPropertyLookup : public ScenePropertyLookup,
                             public SpacePropertyLookup,
                             public TagPropertyLookup,
                             public TagSetPropertyLookup
{
public:
    ObjectPropertyLookup(std::shared_ptr<const ScenePropertyLookup> scenes,
                         std::shared_ptr<const SpacePropertyLookup> spaces,
                         std::shared_ptr<const TagPropertyLookup> tags,
                         std::shared_ptr<const TagSetPropertyLookup> tagSets);

    SpaceId sceneSpaceId(SceneId scene) const override;
    QString sceneName(SceneId scene) const override;
    QString spaceName(SpaceId space) const override;
    QColor spaceColour(SpaceId space) const override;
    TagSetId tagSetId(TagId tag) const override;
    QString tagName(TagId tag) const override;
    QString tagSetName(TagSetId tagSet) const override;
    QColor tagSetColour(TagSetId tagSet) const override;
    SpaceId highestSpaceId() const override;
    TagSetId highestTagSetId() const override;

private:
    std::shared_ptr<const ScenePropertyLookup> m_scenes;
    std::shared_ptr<const SpacePropertyLookup> m_spaces;
    std::shared_ptr<const TagPropertyLookup> m_tags;
    std::shared_ptr<const TagSetPropertyLookup> m_tagSets;
};

} // namespace Touch
