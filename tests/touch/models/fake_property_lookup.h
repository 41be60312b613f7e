// Names and colours of a small touch project for the schedule caches: scene 5 "Dawn" in space
// 2 "Lobby" (green), tag 30 "Summer" in tag set 3 "Seasons" (blue); scene 6 sits in a space the
// project does not hold.
#pragma once

#include "touch/base/object_property_lookup.h"

#include <memory>

class FakeObjectNames : public Touch::ScenePropertyLookup,
                        public Touch::SpacePropertyLookup,
                        public Touch::TagPropertyLookup,
                        public Touch::TagSetPropertyLookup
{
public:
    Touch::SpaceId sceneSpaceId(Touch::SceneId scene) const override
    {
        return scene == 5 ? 2 : scene == 6 ? 9 : Touch::noId;
    }
    QString sceneName(Touch::SceneId scene) const override
    {
        return scene == 5 ? "Dawn" : scene == 6 ? "Orphan" : "";
    }
    QString spaceName(Touch::SpaceId space) const override { return space == 2 ? "Lobby" : ""; }
    QColor spaceColour(Touch::SpaceId space) const override
    {
        return space == 2 ? QColor(Qt::green) : QColor();
    }
    Touch::SpaceId highestSpaceId() const override { return 2; }
    Touch::TagSetId tagSetId(Touch::TagId tag) const override
    {
        return tag == 30 ? 3 : Touch::noId;
    }
    QString tagName(Touch::TagId tag) const override { return tag == 30 ? "Summer" : ""; }
    QString tagSetName(Touch::TagSetId set) const override { return set == 3 ? "Seasons" : ""; }
    QColor tagSetColour(Touch::TagSetId set) const override
    {
        return set == 3 ? QColor(Qt::blue) : QColor();
    }
    Touch::TagSetId highestTagSetId() const override { return 3; }
};

inline std::shared_ptr<const Touch::ObjectPropertyLookup> fakeObjectNames()
{
    auto names = std::make_shared<FakeObjectNames>();
    return std::make_shared<Touch::ObjectPropertyLookup>(names, names, names, names);
}
