// The fixture page editor over the working configuration of a station whose lobby shows scene
// recall (with the intensity master option) and whose hall shows nothing, edited with real mouse
// and key events.
#include "touch_station_project.h"

#include "helpers/touch_station/active_fixture_page_templates.h"
#include "helpers/touch_station/fixture_page_property_model.h"
#include "helpers/touch_station/fixture_page_property_widget.h"
#include "helpers/touch_station/fixture_page_template_property_id.h"
#include "helpers/touch_station/page_model_coordinator.h"

#include "widgets/tovik_segmented_control.h"

#include "touch/station_texts.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QTest>
#include <QUndoStack>

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace TouchStationTest;
using PageType = Touch::PageTemplateType;
using Row = FixturePagePropertyWidget::Row;

class FixturePageEditor : public TouchStationProject
{
protected:
    void SetUp() override
    {
        TouchStationProject::SetUp();
        projectSpace = addSpace(none, 0);
        lobby = addSpace(projectSpace, 1, QStringLiteral("Lobby"));
        hall = addSpace(projectSpace, 2, QStringLiteral("Hall"));
        lobbyGroup = addGroup(lobby, 1, QStringLiteral("Downlights"));
        PageSet pages;
        pages.fixturePages[spaceKey(lobby)] = {
            PageTemplateEntry(PageType::SceneRecall, Touch::SceneRecallShowIntensityMaster)};
        station = addStation(projectSpace, [&](TouchStation& s) { s.setPageSets({pages}); });
        activateWithThemes();
        coordinator = std::make_unique<PageModelCoordinator>(stationSet({station}), *engine);
        properties =
            std::make_unique<FixturePagePropertyModel>(coordinator->activeTemplates(), &stack);
        editor = std::make_unique<FixturePagePropertyWidget>(properties.get());
        editor->resize(500, 900);
    }

    void TearDown() override
    {
        editor.reset();
        properties.reset();
        coordinator.reset();
        TouchStationProject::TearDown();
    }

    const Row& row(PageType type) const { return editor->rows().at(type); }
    QCheckBox* check(PageType type, Touch::PageTemplateOption flag) const
    {
        return row(type).checks.at(flag);
    }
    QVariant value(PageType type) const
    {
        return properties->value(int(fixturePageTemplatePropertyId(type)));
    }
    QVariant option(PageType type, Touch::PageTemplateOption flag) const
    {
        return properties->value(int(fixturePageTemplatePropertyId(type, flag)));
    }

    void showEditor()
    {
        editor->show();
        editor->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(editor.get()));
    }

    // A click on the On (or Off) half of a template's switch.
    void clickSwitch(PageType type, bool on)
    {
        TovikSegmentedControl* control = row(type).switchControl;
        const int x = on ? control->width() * 3 / 4 : control->width() / 4;
        QTest::mouseClick(control, Qt::LeftButton, {}, QPoint(x, control->height() / 2));
    }

    QUndoStack stack;
    std::unique_ptr<PageModelCoordinator> coordinator;
    std::unique_ptr<FixturePagePropertyModel> properties;
    std::unique_ptr<FixturePagePropertyWidget> editor;
    std::uint32_t projectSpace = none, lobby = none, hall = none, lobbyGroup = none;
    std::uint32_t station = none;
};

TEST_F(FixturePageEditor, TheTextsOfTheSectionsRowsOptionsAndSwitches)
{
    editor->ensurePolished();
    EXPECT_EQ(editor->spaceHeading()->text(), QStringLiteral("Space Controls"));
    EXPECT_EQ(editor->overrideHeading()->text(), QStringLiteral("Override Controls"));
    EXPECT_EQ(check(PageType::SceneRecall, Touch::FirstOption)->text(),
              QStringLiteral("Show Intensity Master"));
    EXPECT_EQ(check(PageType::SceneRecall, Touch::SecondOption)->text(),
              QStringLiteral("Show Off Scene"));
    for (const PageType type : {PageType::IntensityMaster, PageType::IntensityOverride,
                                PageType::ColourTemperatureOverride, PageType::ColourOverride}) {
        EXPECT_EQ(check(type, Touch::FirstOption)->text(), QStringLiteral("Include Child Spaces"));
        EXPECT_EQ(check(type, Touch::SecondOption)->text(), QStringLiteral("Always Show Master"));
    }
    for (const auto& [type, each] : editor->rows()) {
        EXPECT_EQ(each.title->text(), Touch::pageTemplateTypeName(type));
        EXPECT_FALSE(each.description->text().isEmpty());
        EXPECT_EQ(each.switchControl->itemText(0), QStringLiteral("Off"));
        EXPECT_EQ(each.switchControl->itemText(1), QStringLiteral("On"));
        EXPECT_EQ(each.switchControl->itemData(0), QVariant(false));
        EXPECT_EQ(each.switchControl->itemData(1), QVariant(true));
    }
    EXPECT_EQ(editor->rows().size(), 5u);
}

TEST_F(FixturePageEditor, OneOwnerShowsItsPagesAndDisagreeingOwnersShowNone)
{
    properties->setSelectedKeys({spaceKey(lobby)});
    EXPECT_EQ(row(PageType::SceneRecall).switchControl->currentIndex(), 1);
    EXPECT_TRUE(row(PageType::SceneRecall).options->isEnabled());
    EXPECT_EQ(check(PageType::SceneRecall, Touch::FirstOption)->checkState(), Qt::Checked);
    EXPECT_EQ(check(PageType::SceneRecall, Touch::SecondOption)->checkState(), Qt::Unchecked);
    EXPECT_EQ(row(PageType::IntensityMaster).switchControl->currentIndex(), 0);
    EXPECT_FALSE(row(PageType::IntensityMaster).options->isEnabled());

    properties->setSelectedKeys({spaceKey(lobby), spaceKey(hall)});
    EXPECT_EQ(row(PageType::SceneRecall).switchControl->currentIndex(), -1);
    EXPECT_FALSE(row(PageType::SceneRecall).options->isEnabled());
    EXPECT_EQ(check(PageType::SceneRecall, Touch::FirstOption)->checkState(), Qt::PartiallyChecked);
    EXPECT_EQ(row(PageType::IntensityMaster).switchControl->currentIndex(), 0) << "both off";
    EXPECT_EQ(stack.count(), 0) << "showing values writes nothing";
}

TEST_F(FixturePageEditor, AGroupDisablesTheSpaceControlsAndEveryOption)
{
    properties->setSelectedKeys({spaceKey(lobby), groupKey(lobbyGroup)});
    for (const PageType type : {PageType::SceneRecall, PageType::IntensityMaster}) {
        EXPECT_FALSE(row(type).switchControl->isEnabled());
        EXPECT_FALSE(row(type).title->isEnabled());
        EXPECT_FALSE(row(type).description->isEnabled());
    }
    for (const PageType type : {PageType::IntensityOverride, PageType::ColourTemperatureOverride,
                                PageType::ColourOverride}) {
        EXPECT_TRUE(row(type).switchControl->isEnabled());
        EXPECT_TRUE(row(type).title->isEnabled());
    }
    for (const auto& [type, each] : editor->rows())
        for (const auto& [flag, box] : each.checks)
            EXPECT_FALSE(box->isEnabledTo(each.options));
    properties->setSelectedKeys({spaceKey(hall)});
    EXPECT_TRUE(row(PageType::SceneRecall).switchControl->isEnabled());
    // Enabled itself; its row's options follow the switch.
    EXPECT_TRUE(check(PageType::SceneRecall, Touch::FirstOption)
                    ->isEnabledTo(row(PageType::SceneRecall).options));
}

TEST_F(FixturePageEditor, SwitchesAndBoxesWriteTheirValuesByMouse)
{
    properties->setSelectedKeys({spaceKey(lobby), spaceKey(hall)});
    showEditor();
    clickSwitch(PageType::IntensityMaster, true);
    EXPECT_EQ(value(PageType::IntensityMaster), QVariant(true));
    EXPECT_TRUE(row(PageType::IntensityMaster).options->isEnabled());
    EXPECT_EQ(stack.count(), 1);

    // The mixed option: partially checked; the click's next state is written as it is.
    clickSwitch(PageType::SceneRecall, true);
    QCheckBox* master = check(PageType::SceneRecall, Touch::FirstOption);
    ASSERT_EQ(master->checkState(), Qt::PartiallyChecked);
    const QPoint box(8, master->height() / 2);
    QTest::mouseClick(master, Qt::LeftButton, {}, box);
    EXPECT_EQ(option(PageType::SceneRecall, Touch::FirstOption), QVariant(true));
    EXPECT_EQ(master->checkState(), Qt::Checked);
    QTest::mouseClick(master, Qt::LeftButton, {}, box);
    EXPECT_EQ(option(PageType::SceneRecall, Touch::FirstOption), QVariant(false));
    EXPECT_EQ(master->checkState(), Qt::Unchecked);

    clickSwitch(PageType::SceneRecall, false);
    EXPECT_EQ(value(PageType::SceneRecall), QVariant(false));
    EXPECT_FALSE(row(PageType::SceneRecall).options->isEnabled());
    stack.undo();
    EXPECT_EQ(row(PageType::SceneRecall).switchControl->currentIndex(), 1);
}

TEST_F(FixturePageEditor, TabGoesThroughTheRowsSwitchThenBoxes)
{
    properties->setSelectedKeys({spaceKey(hall)});
    showEditor();
    for (const auto& [type, each] : editor->rows())
        clickSwitch(type, true);
    std::vector<QWidget*> expected;
    for (const auto& [type, each] : editor->rows()) {
        expected.push_back(each.switchControl);
        for (const auto& [flag, box] : each.checks)
            expected.push_back(box);
    }
    ASSERT_EQ(expected.size(), 15u);
    expected.front()->setFocus(Qt::TabFocusReason);
    ASSERT_EQ(QApplication::focusWidget(), expected.front());
    for (std::size_t step = 1; step < expected.size(); ++step) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), expected[step]) << "step " << step;
    }
}

} // namespace
