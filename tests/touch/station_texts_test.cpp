#include "touch/station_orientation.h"
#include "touch/station_texts.h"

#include "model/interface/page_set.h"

#include <gtest/gtest.h>

namespace {

using Touch::Orientation;
using Touch::PageTemplateType;

TEST(StationTextsTest, NamesAndDescriptionsOfKnownValuesOnly)
{
    EXPECT_EQ(Touch::pageTemplateTypeName(PageTemplateType::ColourTemperatureOverride),
              QStringLiteral("Tunable White Override"));
    EXPECT_EQ(Touch::pageTemplateTypeName(PageTemplateType::Groups), QStringLiteral("Groups"));
    EXPECT_TRUE(Touch::pageTemplateTypeName(PageTemplateType::Invalid).isEmpty());
    EXPECT_TRUE(Touch::pageTemplateTypeName(PageTemplateType(5)).isEmpty());
    EXPECT_TRUE(Touch::pageTemplateTypeDescription(PageTemplateType::SceneRecall).isEmpty());
    EXPECT_EQ(Touch::pageTemplateTypeDescription(PageTemplateType::Welcome),
              QStringLiteral("Introduction page"));
    EXPECT_EQ(Touch::welcomePageZoneModeName(Touch::WelcomePageZoneMode::ScenesPanel),
              QStringLiteral("Scene controls"));
    EXPECT_TRUE(Touch::welcomePageZoneModeName(Touch::WelcomePageZoneMode(6)).isEmpty());
    EXPECT_EQ(Touch::orientationName(Orientation::Unspecified), QStringLiteral("Unspecified"));
    EXPECT_TRUE(Touch::orientationName(Orientation(7)).isEmpty());
}

TEST(StationTextsTest, OptionsOnlyForFixtureTemplates)
{
    const std::vector<Touch::PageTemplateOption> both{Touch::FirstOption, Touch::SecondOption};
    EXPECT_EQ(Touch::pageTemplateOptions(PageTemplateType::SceneRecall), both);
    EXPECT_EQ(Touch::pageTemplateOptions(PageTemplateType::ColourOverride), both);
    EXPECT_TRUE(Touch::pageTemplateOptions(PageTemplateType::Groups).empty());
    EXPECT_TRUE(Touch::pageTemplateOptions(PageTemplateType::Invalid).empty());
}

TEST(StationOrientationTest, SizesAndRotations)
{
    const struct
    {
        QSize size;
        Orientation orientation;
        QSize expected;
    } cases[] = {{QSize(800, 480), Orientation::Portrait, QSize(480, 800)},
                 {QSize(480, 800), Orientation::Landscape, QSize(800, 480)},
                 {QSize(480, 800), Orientation::Unspecified, QSize(480, 800)},
                 {QSize(480, 800), Orientation(9), QSize(800, 480)}};
    for (const auto& c : cases)
        EXPECT_EQ(Touch::orientedSize(c.size, c.orientation), c.expected);
    EXPECT_EQ(Touch::rotatedOrientation(Touch::rotatedOrientation(Orientation::Landscape)),
              Orientation::Landscape);
    EXPECT_EQ(Touch::rotatedOrientation(Orientation::Portrait), Orientation::Landscape);
    EXPECT_EQ(Touch::rotatedOrientation(Orientation(9)), Orientation::Unspecified);
}

TEST(InitialPageTest, ProjectAndFixturePagesReplaceEachOther)
{
    PageIdentifier page;
    page.setFixturePage(PageTemplateType::IntensityOverride,
                        Touch::FixturePageKey(Touch::FixturePageKey::SpaceOwner, 5));
    EXPECT_TRUE(page.isSpaceFixturePage());
    EXPECT_EQ(page.spaceId(), 5u);
    EXPECT_EQ(page.groupId(), Archive::INVALID_OBJECT);
    page.setProjectPage(PageTemplateType::Welcome);
    EXPECT_TRUE(page.isProjectPage());
    EXPECT_EQ(page.spaceId(), Archive::INVALID_OBJECT);

    page.setFixturePage(
        PageTemplateType::IntensityOverride,
        Touch::FixturePageKey(Touch::FixturePageKey::GroupOwner, Archive::INVALID_OBJECT));
    EXPECT_TRUE(page.namesNoPage()) << "an owner without an id clears";
    page.setFixturePage(PageTemplateType::IntensityOverride,
                        Touch::FixturePageKey(Touch::FixturePageKey::GroupOwner, 3));
    EXPECT_EQ(page.groupId(), 3u);
    page.setProjectPage(PageTemplateType::SceneRecall);
    EXPECT_TRUE(page.namesNoPage()) << "a fixture type is no project page";
}

TEST(InitialPageTest, SanitiseKeepsWelcomeWhileTheStationHasIt)
{
    PageSet pages; // holds the Welcome page
    pages.defaultPage.setProjectPage(PageTemplateType::Welcome);
    pages.normaliseSelection();
    EXPECT_EQ(pages.defaultPage.type, PageTemplateType::Welcome);
    pages.projectPages.clear();
    pages.normaliseSelection();
    EXPECT_TRUE(pages.defaultPage.namesNoPage());
    pages.normaliseSelection();
    EXPECT_TRUE(pages.defaultPage.namesNoPage()) << "an unset page stays unset";
}

} // namespace
