#include "model/interface/interface_configuration.h"
#include "model/interface/interface_font.h"
#include "model/interface/interface_page.h"
#include "model/interface/interface_page_switcher.h"

#include "model/array_database_fixture.h"

#include "scheduling/new_interface_data.h"
#include "scheduling/new_interface_page_data.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class NewInterfaceOutlinesTest : public ModelTest::ArrayDatabaseTest
{
protected:
    const Archive::ArrayDefinition* arrayDefinitions() const override
    {
        static const Archive::ArrayDefinition definitions[] = {
            {22, 0xBFFFFFFFu, QStringLiteral("interface_configuration"), 100},
            {24, 0xBFFFFFFFu, QStringLiteral("interface_page"), 100},
            {25, 0xBFFFFFFFu, QStringLiteral("interface_page_switcher"), 100},
            {39, 0xBFFFFFFFu, QStringLiteral("interface_font"), 100},
            {-1, 0, QString(), 0}};
        return definitions;
    }

    static Gradient twoStopGradient()
    {
        Gradient gradient;
        gradient.setStops({{0.0, RGBData::fromRgb(255, 0, 0)}, {1.0, RGBData::fromRgb(0, 0, 255)}});
        return gradient;
    }

    // A page of configuration 1 with its own navigation bar (placement 2, style 1, buttons 3, 5).
    InterfacePage plainPage(const QString& name, std::uint32_t number)
    {
        InterfacePage page;
        page.setUserObjectId(UserObjectId(number, name));
        page.setFirstReferenceId(11);
        page.setSecondReferenceId(12);
        page.setConfigurationId(1);
        page.addControl(8);
        page.addControl(3);
        NavigationButtons buttons;
        buttons.placement = 2;
        buttons.style = 1;
        buttons.buttons = {3, 5};
        page.setNavigationButtons(buttons);
        return page;
    }
};

TEST_F(NewInterfaceOutlinesTest, APageWithoutGradientKeepsItsTextAndOwnNavigation)
{
    InterfacePage page = plainPage(QStringLiteral("Home"), 4);
    page.setBackgroundColour(QStringLiteral("#203040"));
    const Archive::ObjectId pageId = add(page, 2);
    InterfaceConfiguration configuration;
    configuration.setHomePageId(2);
    add(configuration, 1);

    const NewInterfacePageData outline = NewInterfacePageData::fromPage(pageId, dbId);
    EXPECT_EQ(outline.name, QStringLiteral("Home"));
    EXPECT_EQ(outline.number, 4u);
    EXPECT_EQ(outline.pageValue, 11u);
    EXPECT_EQ(outline.pageValue2, 12u);
    EXPECT_EQ(outline.pageByte, 3);
    EXPECT_TRUE(outline.startPage);
    EXPECT_TRUE(outline.background.isNull());
    EXPECT_EQ(outline.imageText, QStringLiteral("#203040"));
    EXPECT_EQ(outline.controls, (std::vector<std::int32_t>{8, 3}));
    EXPECT_EQ(outline.navigationButtons, (std::vector<NavigationButtonData>{{3, 0}, {5, 0}}));
    EXPECT_EQ(outline.pageSwitcher, 0xFFFFFFFFu);
    EXPECT_EQ(outline.navigationSetting1, 2);
    EXPECT_EQ(outline.navigationSetting2, 1);
}

TEST_F(NewInterfaceOutlinesTest, AGradientEmptiesTheTextAndASwitcherGivesTheNavigation)
{
    InterfacePage page = plainPage(QStringLiteral("Lights"), 5);
    page.setBackgroundGradient(twoStopGradient());
    page.setPageSwitcherId(7);
    const Archive::ObjectId pageId = add(page, 3);
    InterfacePageSwitcher switcher;
    switcher.setPlacement(4);
    switcher.setStyle(6);
    add(switcher, 7);
    InterfaceConfiguration configuration;
    configuration.setHomePageId(9);
    add(configuration, 1);

    NewInterfacePageData outline = NewInterfacePageData::fromPage(pageId, dbId);
    EXPECT_FALSE(outline.startPage);
    EXPECT_FALSE(outline.background.isNull());
    EXPECT_EQ(outline.background, twoStopGradient());
    EXPECT_TRUE(outline.imageText.isEmpty());
    EXPECT_EQ(outline.pageSwitcher, 7u);
    EXPECT_EQ(outline.navigationSetting1, 4);
    EXPECT_EQ(outline.navigationSetting2, 6);
    outline.forgetPageSwitcher(7);
    EXPECT_EQ(outline.pageSwitcher, 0xFFFFFFFFu);
}

TEST_F(NewInterfaceOutlinesTest, AMissingPageOrConfigurationGivesTheDefaultOutline)
{
    EXPECT_EQ(NewInterfacePageData::fromPage(40, dbId), NewInterfacePageData());
    EXPECT_EQ(NewInterfaceData::fromConfiguration(40, dbId), NewInterfaceData());
    // A page whose configuration is gone is not its start page.
    const Archive::ObjectId pageId = add(plainPage(QStringLiteral("Lone"), 1), 5);
    EXPECT_FALSE(NewInterfacePageData::fromPage(pageId, dbId).startPage);
}

TEST_F(NewInterfaceOutlinesTest, AConfigurationOutlinesItsExistingPagesInOrder)
{
    add(plainPage(QStringLiteral("First"), 1), 2);
    add(plainPage(QStringLiteral("Second"), 2), 6);
    InterfaceFont font;
    font.setName(QStringLiteral("Body"));
    font.setFontFamily(QStringLiteral("DejaVu Sans"));
    add(font, 4);
    InterfaceConfiguration configuration;
    configuration.setName(QStringLiteral("Lobby panel"));
    configuration.setOrientation(1);
    configuration.setScreenSize(800, 480);
    configuration.insertPage(6, -1);
    configuration.insertPage(30, -1);
    configuration.insertPage(2, -1);
    configuration.addPageSwitcher(7);
    configuration.addPageSwitcher(3);
    configuration.setSlotObject(0, 4);
    configuration.setHomePageId(6);
    const Archive::ObjectId configurationId = add(configuration, 1);

    const NewInterfaceData outline = NewInterfaceData::fromConfiguration(configurationId, dbId);
    EXPECT_EQ(outline.name, QStringLiteral("Lobby panel"));
    EXPECT_EQ(outline.mode, 1);
    EXPECT_EQ(outline.value1, configuration.header().screenFirst());
    EXPECT_EQ(outline.value2, configuration.header().screenSecond());
    ASSERT_EQ(outline.pages.size(), 2u);
    EXPECT_EQ(outline.pages[0].name, QStringLiteral("Second"));
    EXPECT_TRUE(outline.pages[0].startPage);
    EXPECT_EQ(outline.pages[1].name, QStringLiteral("First"));
    EXPECT_FALSE(outline.pages[1].startPage);
    EXPECT_EQ(outline.ids, (std::set<std::uint32_t>{3, 7}));
    EXPECT_EQ(outline.fontText1, QStringLiteral("Body"));
    EXPECT_EQ(outline.fontText2, QStringLiteral("DejaVu Sans"));
    EXPECT_TRUE(outline.text3.isEmpty());
}

TEST_F(NewInterfaceOutlinesTest, WithoutAFontTheFontTextsStayEmpty)
{
    InterfaceConfiguration configuration;
    configuration.setSlotObject(0, 12);
    const Archive::ObjectId configurationId = add(configuration, 1);
    const NewInterfaceData outline = NewInterfaceData::fromConfiguration(configurationId, dbId);
    EXPECT_TRUE(outline.fontText1.isEmpty());
    EXPECT_TRUE(outline.fontText2.isEmpty());
    EXPECT_TRUE(outline.pages.empty());
}

} // namespace
