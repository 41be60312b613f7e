#include "project/new_project_operations.h"
#include "project/tovik_project_initialiser.h"

#include <gtest/gtest.h>

namespace {

TEST(TovikProjectInitialiserTest, StartsEmptyWithAFreshUuid)
{
    const TovikProjectInitialiser first;
    const TovikProjectInitialiser second;
    EXPECT_FALSE(first.uuid().isNull());
    EXPECT_NE(first.uuid(), second.uuid());
    EXPECT_TRUE(first.spaceName.isEmpty());
    EXPECT_EQ(first.canvas, LayoutProperties());
    EXPECT_TRUE(first.backgroundImages.empty());
    EXPECT_TRUE(first.fixtureTypes.empty());
    EXPECT_TRUE(first.tagSetTypes.empty());
    EXPECT_TRUE(first.controller.name.isEmpty());
    EXPECT_EQ(first.controller.value, 0u);
}

TEST(TovikProjectInitialiserTest, TagSetTypesComeInAscendingOrder)
{
    TovikProjectInitialiser choices;
    for (const std::uint8_t type : {8, 0, 3, 0})
        choices.tagSetTypes.insert(type);
    EXPECT_EQ(std::vector<std::uint8_t>(choices.tagSetTypes.begin(), choices.tagSetTypes.end()),
              (std::vector<std::uint8_t>{0, 3, 8}));
}

class NoNewProjectOperations : public NewProjectOperations
{
public:
    std::uint32_t createTagSet(std::uint8_t, const FlavourDefinition&, int) override { return 0; }
    std::uint32_t createOffScene(std::uint32_t, int) override { return 0; }
    void setStaticSceneFadeTime(std::uint32_t, std::uint32_t, int) override {}
    QPolygonF spacePolygon(const Space&) const override { return QPolygonF(); }
    void copySpaceOutline(Space&, const QPolygonF&) const override {}
};

TEST(NewProjectOperationsTest, InstalledOperationsAreForgottenWhenTheyGo)
{
    EXPECT_EQ(NewProjectOperations::instance(), nullptr);
    {
        NoNewProjectOperations operations;
        NewProjectOperations::setInstance(&operations);
        EXPECT_EQ(NewProjectOperations::instance(), &operations);
    }
    EXPECT_EQ(NewProjectOperations::instance(), nullptr);
}

} // namespace
