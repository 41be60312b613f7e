#include "touch/base/object_property_lookup.h"

#include <gtest/gtest.h>

namespace {

class OneSpace : public Touch::SpacePropertyLookup
{
public:
    QString spaceName(Touch::SpaceId space) const override
    {
        return space == 3 ? QStringLiteral("Hall") : QString();
    }
    QColor spaceColour(Touch::SpaceId space) const override
    {
        return space == 3 ? QColor(Qt::blue) : QColor();
    }
    Touch::SpaceId highestSpaceId() const override { return 3; }
};

TEST(ObjectPropertyLookupTest, ForwardsToItsModelsAndAnswersNoneWithoutOne)
{
    const Touch::ObjectPropertyLookup lookup(nullptr, std::make_shared<OneSpace>(), nullptr,
                                             nullptr);
    EXPECT_EQ(lookup.spaceName(3), QStringLiteral("Hall"));
    EXPECT_EQ(lookup.spaceColour(3), QColor(Qt::blue));
    EXPECT_EQ(lookup.highestSpaceId(), 3u);
    EXPECT_EQ(lookup.sceneSpaceId(1), Touch::noId);
    EXPECT_TRUE(lookup.sceneName(1).isEmpty());
    EXPECT_EQ(lookup.tagSetId(1), Touch::noId);
    EXPECT_TRUE(lookup.tagName(1).isEmpty());
    EXPECT_TRUE(lookup.tagSetName(1).isEmpty());
    EXPECT_FALSE(lookup.tagSetColour(1).isValid());
    EXPECT_EQ(lookup.highestTagSetId(), Touch::noId);
}

} // namespace
