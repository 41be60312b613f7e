// The preview carousel over a plain model, and the skin and tag set selectors over the engine's
// theme library ("Standard" with "Dark" and "Light", "Context test" with "Plain") and a project
// with tag sets.
#include "touch_station_project.h"

#include "helpers/touch_station/available_skins_widget.h"
#include "helpers/touch_station/checkable_tag_set_proxy_model.h"
#include "helpers/touch_station/page_model_coordinator.h"
#include "helpers/touch_station/preview_station_widget.h"
#include "helpers/touch_station/select_skin_tag_widget.h"
#include "helpers/touch_station/tag_set_item_delegate.h"
#include "helpers/touch_station/tag_set_view_widget.h"
#include "helpers/touch_station/tagged_skins_model.h"
#include "helpers/touch_station/theme_model_coordinator.h"

#include "property_models/touch_station_property_model.h"
#include "touch/appengine/theme_library_model.h"

#include "widgets/image_view.h"

#include <QAction>
#include <QCommonStyle>
#include <QLabel>
#include <QListView>
#include <QPointF>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace TouchStationTest;

// Three captioned, pictured rows at the top and two rows under a parent without pictures.
class Carousel : public ::testing::Test
{
protected:
    void SetUp() override
    {
        for (const char* name : {"North", "East", "South"}) {
            QPixmap pixmap(64, 40);
            pixmap.fill(Qt::darkCyan);
            auto* item = new QStandardItem(QString::fromUtf8(name));
            item->setData(pixmap, Qt::DecorationRole);
            model.appendRow(item);
        }
        parent = new QStandardItem(QStringLiteral("Parent"));
        model.appendRow(parent);
        parent->appendRow(new QStandardItem(QStringLiteral("Child A")));
        parent->appendRow(new QStandardItem(QStringLiteral("Child B")));
        parent->appendRow(new QStandardItem(QStringLiteral("Child C")));
        empty = new QStandardItem(QStringLiteral("Empty"));
        model.appendRow(empty);
        preview.resize(400, 300);
    }

    // The button bound to an action.
    QToolButton* buttonOf(QAction* action) const
    {
        for (QToolButton* button : preview.findChildren<QToolButton*>())
            if (button->defaultAction() == action)
                return button;
        return nullptr;
    }

    QStandardItemModel model;
    QStandardItem* parent = nullptr;
    QStandardItem* empty = nullptr;
    PreviewStationWidget preview;
};

TEST_F(Carousel, StepsWrapRoundThroughTheRowsByTheButtons)
{
    QSignalSpy changes(&preview, &PreviewStationWidget::indexChanged);
    preview.setModel(&model);
    ASSERT_EQ(changes.count(), 1);
    EXPECT_EQ(preview.currentRow(), 0);
    EXPECT_EQ(preview.caption()->text(), QStringLiteral("North"));
    EXPECT_EQ(preview.imageView()->text(), QStringLiteral("North"));
    EXPECT_FALSE(preview.imageView()->pixmap().isNull());

    preview.setRootIndex(parent->index());
    ASSERT_EQ(changes.count(), 2);
    EXPECT_EQ(changes.at(1).at(0).value<QModelIndex>(), parent->child(0)->index());
    changes.clear();
    preview.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&preview));
    QToolButton* previous = buttonOf(preview.previousAction());
    QToolButton* next = buttonOf(preview.nextAction());
    ASSERT_TRUE(previous && next);
    QTest::mouseClick(previous, Qt::LeftButton);
    EXPECT_EQ(preview.currentRow(), 2);
    EXPECT_EQ(preview.caption()->text(), QStringLiteral("Child C"));
    EXPECT_TRUE(preview.imageView()->pixmap().isNull());
    QTest::mouseClick(next, Qt::LeftButton);
    EXPECT_EQ(preview.currentRow(), 0);
    ASSERT_EQ(changes.count(), 2);
    EXPECT_EQ(changes.at(0).at(0).value<QModelIndex>(), parent->child(2)->index());
    EXPECT_EQ(changes.at(1).at(0).value<QModelIndex>(), parent->child(0)->index());
    QTest::mouseClick(next, Qt::LeftButton);
    EXPECT_EQ(preview.currentIndex(), parent->child(1)->index());
    // The same row again reports nothing.
    preview.setCurrentIndex(parent->child(1)->index());
    EXPECT_EQ(changes.count(), 3);
}

TEST_F(Carousel, ARootWithoutRowsReportsNothingAndTheStepsKeepNoRow)
{
    preview.setModel(&model);
    QSignalSpy changes(&preview, &PreviewStationWidget::indexChanged);
    preview.setRootIndex(empty->index());
    EXPECT_EQ(changes.count(), 0);
    EXPECT_EQ(preview.currentRow(), -1);
    preview.previous();
    EXPECT_EQ(preview.currentRow(), -1);
    preview.next();
    EXPECT_EQ(preview.currentRow(), -1);
    EXPECT_EQ(changes.count(), 0);
}

TEST_F(Carousel, AnotherParentsIndexShowsThePlaceholderWhichWaitsForNoRow)
{
    preview.setModel(&model);
    preview.setRootIndex(parent->index());
    EXPECT_EQ(preview.caption()->text(), QStringLiteral("Child A"));
    // A placeholder set while a row is current is not shown yet.
    preview.setPlaceholderText(QStringLiteral("Nothing here"));
    EXPECT_EQ(preview.imageView()->text(), QStringLiteral("Child A"));
    QSignalSpy changes(&preview, &PreviewStationWidget::indexChanged);
    preview.setCurrentIndex(model.index(1, 0));
    EXPECT_EQ(preview.currentRow(), -1);
    ASSERT_EQ(changes.count(), 1);
    EXPECT_FALSE(changes.at(0).at(0).value<QModelIndex>().isValid());
    EXPECT_EQ(preview.imageView()->text(), QStringLiteral("Nothing here"));
    EXPECT_TRUE(preview.imageView()->pixmap().isNull());
    EXPECT_TRUE(preview.caption()->text().isEmpty());
    // Previous from no row wraps to the last.
    preview.previous();
    EXPECT_EQ(preview.currentIndex(), parent->child(2)->index());
    preview.setCurrentIndex(parent->child(0)->index());
    EXPECT_EQ(preview.currentRow(), 0);
}

// The arrows are enabled only where they lead to another row: with one theme in the library
// they are off, and so they are without rows; a single row not yet shown can still be reached.
TEST_F(Carousel, TheArrowsAreOffWhereTheyWouldLeadNowhere)
{
    auto* single = new QStandardItem(QStringLiteral("Single"));
    model.appendRow(single);
    single->appendRow(new QStandardItem(QStringLiteral("Only")));
    preview.setModel(&model);
    struct Case
    {
        const char* what;
        QStandardItem* root;
        bool showRow;
        bool enabled;
    };
    const Case cases[] = {
        {"three rows", parent, true, true},
        {"one row, shown", single, true, false},
        {"one row, none shown", single, false, true},
        {"no rows", empty, false, false},
    };
    for (const Case& c : cases) {
        preview.setRootIndex(c.root->index());
        if (!c.showRow)
            preview.setCurrentIndex(QModelIndex());
        EXPECT_EQ(preview.previousAction()->isEnabled(), c.enabled) << c.what;
        EXPECT_EQ(preview.nextAction()->isEnabled(), c.enabled) << c.what;
    }
    // The top level holds more than one row again: both arrows step.
    preview.setRootIndex(QModelIndex());
    EXPECT_TRUE(preview.previousAction()->isEnabled());
    EXPECT_TRUE(preview.nextAction()->isEnabled());
}

TEST_F(Carousel, RolesThatDoNotConvertAndRemovedRowsShowNeutrally)
{
    model.item(0)->setData(QStringLiteral("not a picture"), Qt::DecorationRole);
    model.item(0)->setData(QVariant::fromValue(QPointF(1, 2)), Qt::DisplayRole);
    preview.setModel(&model);
    EXPECT_TRUE(preview.imageView()->pixmap().isNull());
    EXPECT_TRUE(preview.caption()->text().isEmpty());

    preview.setRootIndex(parent->index());
    preview.next();
    ASSERT_EQ(preview.currentRow(), 1);
    parent->removeRows(0, 3);
    EXPECT_FALSE(preview.currentIndex().isValid());
    preview.next();
    preview.previous();
    EXPECT_EQ(preview.currentRow(), -1);
    // The root itself removed: no rows, not the top level.
    model.removeRow(parent->row());
    preview.next();
    EXPECT_EQ(preview.currentRow(), -1);
    preview.setModel(nullptr);
    preview.next();
    EXPECT_EQ(preview.currentRow(), -1);
}

TEST_F(Carousel, AStyleChangeRemakesTheArrowIcons)
{
    const qint64 before = preview.previousAction()->icon().cacheKey();
    const qint64 nextBefore = preview.nextAction()->icon().cacheKey();
    QCommonStyle style;
    preview.setStyle(&style);
    EXPECT_NE(preview.previousAction()->icon().cacheKey(), before);
    EXPECT_NE(preview.nextAction()->icon().cacheKey(), nextBefore);
    EXPECT_FALSE(preview.previousAction()->icon().isNull());
    preview.setStyle(nullptr);
}

// The theme and skin steps' widgets over two stations with the Standard theme and skin 1.
class SkinWidgets : public TouchStationProject
{
protected:
    void SetUp() override
    {
        TouchStationProject::SetUp();
        projectSpace = addSpace(none, 0);
        moods = addTagSet(1, QStringLiteral("Moods"));
        calm = addTag(moods, 1, QStringLiteral("Calm"));
        party = addTag(moods, 2, QStringLiteral("Party"));
        seasons = addTagSet(2, QStringLiteral("Seasons"));
        winter = addTag(seasons, 1, QStringLiteral("Winter"));
        first = addStation(projectSpace);
        second = addStation(projectSpace);
        activateWithThemes();
        for (const std::uint32_t id : {first, second})
            changeStation(id, [&](TouchStation& s) {
                s.setTheme({standardTheme(), 1});
                s.setDefaultSkin(1);
                s.setSkinTagSetId(moods);
            });
        properties =
            std::make_unique<TouchStationPropertyModel>(stationSet({first, second}), *engine);
        coordinator = std::make_unique<ThemeModelCoordinator>(stationSet({first, second}),
                                                              properties.get(), *engine);
        library = qobject_cast<ThemeLibraryModel*>(coordinator->themeLibraryModel());
        ASSERT_NE(library, nullptr);
    }

    void TearDown() override
    {
        coordinator.reset();
        properties.reset();
        TouchStationProject::TearDown();
    }

    std::unique_ptr<TouchStationPropertyModel> properties;
    std::unique_ptr<ThemeModelCoordinator> coordinator;
    ThemeLibraryModel* library = nullptr;
    std::uint32_t projectSpace = none, moods = none, calm = none, party = none;
    std::uint32_t seasons = none, winter = none, first = none, second = none;
};

TEST_F(SkinWidgets, DifferentThemesDisableTheCarousel)
{
    AvailableSkinsWidget skins(library);
    EXPECT_FALSE(skins.preview()->isEnabled());
    EXPECT_EQ(skins.preview()->placeholderText(), QStringLiteral("Multiple themes selected"));
    skins.setThemeId(standardTheme());
    skins.setSkin(1);
    EXPECT_TRUE(skins.preview()->isEnabled());
    EXPECT_EQ(skins.preview()->caption()->text(), QStringLiteral("Light"));
    skins.setThemeId(QUuid());
    EXPECT_FALSE(skins.preview()->isEnabled());
    EXPECT_FALSE(skins.preview()->currentIndex().isValid());
    EXPECT_EQ(skins.preview()->imageView()->text(), QStringLiteral("Multiple themes selected"));
}

TEST_F(SkinWidgets, DifferentSkinsShowThePlaceholderUntilTheUserSteps)
{
    AvailableSkinsWidget skins(library);
    skins.setThemeId(standardTheme());
    skins.setSkin(Touch::noSkin);
    EXPECT_EQ(skins.skin(), Touch::noSkin);
    EXPECT_FALSE(skins.preview()->currentIndex().isValid());
    EXPECT_EQ(skins.preview()->imageView()->text(), QStringLiteral("Multiple skins selected"));
    skins.preview()->nextAction()->trigger();
    EXPECT_EQ(skins.preview()->currentIndex(), library->skinIndex(standardTheme(), 0));
    EXPECT_EQ(skins.skin(), 0);
    EXPECT_EQ(skins.preview()->caption()->text(), QStringLiteral("Dark"));
    skins.preview()->nextAction()->trigger();
    EXPECT_EQ(skins.skin(), 1);
    EXPECT_FALSE(skins.preview()->imageView()->pixmap().isNull()) << "Standard has previews";
}

TEST_F(SkinWidgets, ASkinTheThemeLacksShowsThePlaceholderWhileEnabled)
{
    AvailableSkinsWidget skins(library);
    skins.setSkin(1);
    skins.setThemeId(contextTestTheme());
    EXPECT_EQ(skins.skin(), 1) << "the stored skin stays through the theme change";
    EXPECT_TRUE(skins.preview()->isEnabled());
    EXPECT_FALSE(skins.preview()->currentIndex().isValid());
    EXPECT_EQ(skins.preview()->imageView()->text(), QStringLiteral("Multiple skins selected"));
    skins.setThemeId(standardTheme());
    EXPECT_EQ(skins.preview()->currentIndex(), library->skinIndex(standardTheme(), 1));
    // Without a library nothing is enabled.
    AvailableSkinsWidget none(nullptr);
    none.setThemeId(standardTheme());
    none.setSkin(0);
    EXPECT_FALSE(none.preview()->isEnabled());
}

TEST_F(SkinWidgets, TheTagListFollowsTheSkinTagSetAtOnce)
{
    SelectSkinTagWidget tags(coordinator.get());
    TaggedSkinsModel* model = coordinator->taggedSkins();
    EXPECT_EQ(tags.view()->rootIndex(), model->indexOfTagSet(moods));
    EXPECT_EQ(tags.view()->model()->rowCount(tags.view()->rootIndex()), 2);
    EXPECT_FALSE(tags.isVisible());
    coordinator->setSkinTagSet(seasons);
    EXPECT_EQ(tags.view()->rootIndex(), model->indexOfTagSet(seasons));

    QSignalSpy selected(&tags, &SelectSkinTagWidget::tagSelected);
    tags.resize(300, 300);
    tags.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&tags));
    const QModelIndex winterRow = model->indexOfTag(winter);
    QTest::mouseClick(tags.view()->viewport(), Qt::LeftButton, {},
                      tags.view()->visualRect(winterRow).center());
    ASSERT_EQ(selected.count(), 1);
    EXPECT_EQ(selected.at(0).at(0).value<QModelIndex>(), winterRow);
    EXPECT_EQ(winterRow.data(TaggedSkinsModel::SkinTextRole).toString(),
              QStringLiteral("Default (Light)"));
}

TEST_F(SkinWidgets, TheTagSetListIsCheckableUnderItsHeading)
{
    PageModelCoordinator pages(stationSet({first, second}), *engine);
    TagSetViewWidget sets(pages.checkableTagSets());
    sets.ensurePolished();
    EXPECT_EQ(sets.heading()->text(), QStringLiteral("Select which tag sets are visible"));
    EXPECT_EQ(sets.delegate()->tagSetIdRole, Qt::UserRole);
    EXPECT_EQ(sets.focusProxy(), sets.view());
    EXPECT_EQ(sets.view()->selectionMode(), QAbstractItemView::NoSelection);
    ASSERT_GE(sets.view()->model()->rowCount(), 2);
    sets.resize(300, 300);
    sets.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&sets));
    const QModelIndex row = sets.view()->model()->index(0, 0);
    const auto before = row.data(Qt::CheckStateRole).toInt();
    QTest::mouseClick(sets.view()->viewport(), Qt::LeftButton, {},
                      sets.view()->visualRect(row).center());
    EXPECT_NE(row.data(Qt::CheckStateRole).toInt(), before);
}

} // namespace
