// The fixture page tree and the default page selector over a project whose station shows scene
// recall and the intensity master in the lobby, the intensity master in the hall and an
// intensity override on the lobby's group, with the Welcome and Tags project pages.
#include "touch_station_project.h"

#include "helpers/touch_station/default_page_filter_models.h"
#include "helpers/touch_station/fixture_page_model.h"
#include "helpers/touch_station/page_model_coordinator.h"
#include "helpers/touch_station/select_default_page_widget.h"
#include "helpers/touch_station/select_fixture_page_widget.h"
#include "helpers/touch_station/space_item_delegate.h"

#include "model/interface/page_meta_types.h"

#include "appengine/selection_engine_services.h"
#include "appengine/tovik_app_engine.h"

#include "touch/station_texts.h"

#include <QComboBox>
#include <QLabel>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTest>
#include <QTreeView>

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace TouchStationTest;
using PageType = Touch::PageTemplateType;
using Keys = Touch::FixturePageKeys;

class PageSelection : public TouchStationProject
{
protected:
    void SetUp() override
    {
        TouchStationProject::SetUp();
        Touch::registerPageMetaTypes();
        projectSpace = addSpace(none, 0);
        lobby = addSpace(projectSpace, 1, QStringLiteral("Lobby"));
        hall = addSpace(projectSpace, 2, QStringLiteral("Hall"));
        lobbyGroup = addGroup(lobby, 1, QStringLiteral("Downlights"));
        hallGroup = addGroup(hall, 2, QStringLiteral("Wall washers"));
        PageSet pages;
        pages.fixturePages[spaceKey(lobby)] = {PageTemplateEntry(PageType::SceneRecall, {}),
                                               PageTemplateEntry(PageType::IntensityMaster, {})};
        pages.fixturePages[spaceKey(hall)] = {PageTemplateEntry(PageType::IntensityMaster, {})};
        pages.fixturePages[groupKey(lobbyGroup)] = {
            PageTemplateEntry(PageType::IntensityOverride, {})};
        pages.projectPages = {PageTemplateEntry(PageType::Welcome, {}),
                              PageTemplateEntry(PageType::Tags, {})};
        pages.defaultPage.setProjectPage(PageType::Tags);
        station = addStation(projectSpace, [&](TouchStation& s) { s.setPageSets({pages}); });
        welcomeOnly = addStation(projectSpace);
        activateWithThemes();
    }

    void TearDown() override
    {
        coordinator.reset();
        TouchStationProject::TearDown();
    }

    void open(std::uint32_t id)
    {
        coordinator = std::make_unique<PageModelCoordinator>(stationSet({id}), *engine);
    }

    QStringList texts(const QComboBox& box) const
    {
        QStringList list;
        for (int row = 0; row < box.count(); ++row)
            list << box.itemText(row);
        return list;
    }

    // The tree row of the key.
    QModelIndex rowOf(const QAbstractItemModel& model, const Touch::FixturePageKey& key,
                      const QModelIndex& parent = {}) const
    {
        for (int row = 0; row < model.rowCount(parent); ++row) {
            const QModelIndex index = model.index(row, 0, parent);
            if (Touch::fixturePageKeyFromVariant(index.data(FixturePageModel::KeyRole)) == key)
                return index;
            const QModelIndex below = rowOf(model, key, index);
            if (below.isValid())
                return below;
        }
        return {};
    }

    std::unique_ptr<PageModelCoordinator> coordinator;
    std::uint32_t projectSpace = none, lobby = none, hall = none, lobbyGroup = none;
    std::uint32_t hallGroup = none, station = none, welcomeOnly = none;
};

TEST_F(PageSelection, TheTreeReportsTheSelectedKeysAndCollapsingDeselectsHiddenRows)
{
    open(station);
    SelectFixturePageWidget tree(engineSpaceMetaData(*engine), engine->spaceGroupCache());
    tree.setModel(coordinator->fixturePageModel());
    QTreeView* view = tree.view();
    EXPECT_EQ(tree.focusProxy(), view);
    EXPECT_EQ(view->selectionMode(), QAbstractItemView::ExtendedSelection);
    EXPECT_EQ(tree.delegate()->detailRole, int(FixturePageModel::TemplateNamesRole));
    const QAbstractItemModel& model = *coordinator->fixturePageModel();
    const QModelIndex lobbyRow = rowOf(model, spaceKey(lobby));
    const QModelIndex groupRow = rowOf(model, groupKey(lobbyGroup));
    const QModelIndex hallRow = rowOf(model, spaceKey(hall));
    ASSERT_TRUE(lobbyRow.isValid() && groupRow.isValid() && hallRow.isValid());
    EXPECT_TRUE(view->isExpanded(lobbyRow));

    tree.resize(400, 600);
    tree.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&tree));
    QSignalSpy selections(&tree, &SelectFixturePageWidget::selectionChanged);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(groupRow).center());
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::ControlModifier,
                      view->visualRect(hallRow).center());
    ASSERT_EQ(selections.count(), 2);
    EXPECT_EQ(selections.last().at(0).value<Keys>(), (Keys{groupKey(lobbyGroup), spaceKey(hall)}));

    // The same model again changes nothing.
    tree.setModel(coordinator->fixturePageModel());
    EXPECT_TRUE(view->selectionModel()->isSelected(groupRow));

    view->collapse(lobbyRow);
    ASSERT_EQ(selections.count(), 3);
    EXPECT_EQ(selections.last().at(0).value<Keys>(), (Keys{spaceKey(hall)}));
    EXPECT_FALSE(view->selectionModel()->isSelected(groupRow));
    // Collapsing the hall, whose own row is selected, keeps it.
    view->collapse(hallRow);
    EXPECT_TRUE(view->selectionModel()->isSelected(hallRow));
    EXPECT_EQ(selections.count(), 3) << "nothing hidden was selected";
}

TEST_F(PageSelection, AThousandSelectedRowsAndKeysThatDoNotConvert)
{
    SelectFixturePageWidget tree(nullptr, engine->spaceGroupCache());
    QStandardItemModel rows;
    for (int row = 0; row < 1000; ++row) {
        auto* item = new QStandardItem(QStringLiteral("Row %1").arg(row));
        item->setData(row % 2 ? QVariant::fromValue(Touch::FixturePageKey(1, std::uint32_t(row)))
                              : QVariant(QStringLiteral("garbage")),
                      FixturePageModel::KeyRole);
        item->setData(QStringLiteral("not a set"), FixturePageModel::TemplatesRole);
        rows.appendRow(item);
    }
    tree.setModel(&rows);
    QSignalSpy selections(&tree, &SelectFixturePageWidget::selectionChanged);
    tree.view()->selectAll();
    ASSERT_EQ(selections.count(), 1);
    const Keys keys = selections.at(0).at(0).value<Keys>();
    ASSERT_EQ(keys.size(), 1000u);
    EXPECT_EQ(keys[0], Touch::FixturePageKey()) << "kind 0, id -1";
    EXPECT_EQ(keys[1], Touch::FixturePageKey(1, 1));
    tree.resize(300, 400);
    tree.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&tree));
    tree.grab();
}

TEST_F(PageSelection, AWelcomeOnlyStationOffersTheThemesPageAndWelcome)
{
    open(welcomeOnly);
    SelectDefaultPageWidget pages(coordinator.get());
    pages.ensurePolished();
    pages.refresh();
    EXPECT_EQ(pages.heading()->text(), QStringLiteral("What is the default page?"));
    EXPECT_EQ(texts(*pages.typeBox()),
              (QStringList{QStringLiteral("Theme's default page"),
                           Touch::pageTemplateTypeName(PageType::Welcome)}));
    EXPECT_EQ(pages.typeBox()->currentIndex(), 0);
    EXPECT_TRUE(pages.objectBox()->isHidden());
}

TEST_F(PageSelection, AFixtureTypeTakesTheCurrentOrTheSmallestKeyThatShowsIt)
{
    open(station);
    SelectDefaultPageWidget pages(coordinator.get());
    pages.ensurePolished();
    pages.refresh();
    QComboBox& types = *pages.typeBox();
    QComboBox& objects = *pages.objectBox();
    EXPECT_EQ(types.currentText(), Touch::pageTemplateTypeName(PageType::Tags));
    EXPECT_EQ(texts(types).size(), 6) << "the theme's page, Tags, Welcome and three fixture types";
    EXPECT_TRUE(objects.isHidden());

    types.setCurrentIndex(types.findText(Touch::pageTemplateTypeName(PageType::IntensityMaster)));
    const PageIdentifier master(PageType::IntensityMaster, true, spaceKey(lobby));
    EXPECT_EQ(coordinator->currentPageSet.defaultPage, master);
    EXPECT_EQ(coordinator->pageSets().front().defaultPage, master) << "stored at once";
    EXPECT_FALSE(objects.isHidden());
    EXPECT_EQ(texts(objects), (QStringList{QStringLiteral("Lobby"), QStringLiteral("Hall")}));
    EXPECT_EQ(objects.currentText(), QStringLiteral("Lobby"));

    objects.setCurrentIndex(objects.findText(QStringLiteral("Hall")));
    EXPECT_EQ(coordinator->currentPageSet.defaultPage,
              PageIdentifier(PageType::IntensityMaster, true, spaceKey(hall)));
    // The hall shows no scene recall: the smallest key that does.
    types.setCurrentIndex(types.findText(Touch::pageTemplateTypeName(PageType::SceneRecall)));
    EXPECT_EQ(coordinator->currentPageSet.defaultPage,
              PageIdentifier(PageType::SceneRecall, true, spaceKey(lobby)));
    EXPECT_EQ(texts(objects), QStringList{QStringLiteral("Lobby")});

    // A type that no key shows any more (the pages changed since the last refresh): unchanged.
    const PageIdentifier before = coordinator->currentPageSet.defaultPage;
    coordinator->currentPageSet.fixturePages.erase(groupKey(lobbyGroup));
    types.setCurrentIndex(types.findText(Touch::pageTemplateTypeName(PageType::IntensityOverride)));
    EXPECT_EQ(coordinator->currentPageSet.defaultPage, before);
    EXPECT_EQ(types.currentText(), Touch::pageTemplateTypeName(PageType::SceneRecall));

    // The theme's page: no page, no object box.
    types.setCurrentIndex(0);
    EXPECT_TRUE(coordinator->currentPageSet.defaultPage.namesNoPage());
    EXPECT_TRUE(objects.isHidden());
    EXPECT_EQ(objects.currentIndex(), -1);
    types.setCurrentIndex(types.findText(Touch::pageTemplateTypeName(PageType::Welcome)));
    EXPECT_EQ(coordinator->currentPageSet.defaultPage, PageIdentifier(PageType::Welcome, false));
}

TEST_F(PageSelection, TheFilterModelsStartEmptyAndReadTypesThatDoNotConvertAsZero)
{
    QStandardItemModel source;
    for (const QVariant& value :
         {QVariant::fromValue(PageType::Invalid), QVariant::fromValue(PageType::Tags),
          QVariant::fromValue(PageType::SceneRecall), QVariant(QStringLiteral("x")),
          QVariant(77)}) {
        auto* item = new QStandardItem;
        item->setData(value, Qt::UserRole);
        source.appendRow(item);
    }
    PageTemplateFilterModel types;
    types.setSourceModel(&source);
    EXPECT_TRUE(types.pageSet().projectPages.empty());
    EXPECT_TRUE(types.pageSet().defaultPage.namesNoPage());
    EXPECT_EQ(types.rowCount(), 1) << "only the theme's page";
    PageSet pages;
    pages.fixturePages[spaceKey(lobby)] = {PageTemplateEntry(PageType::SceneRecall, {})};
    pages.projectPages = {PageTemplateEntry(PageType::Tags, {})};
    types.setPageSet(pages);
    EXPECT_EQ(types.rowCount(), 4) << "255, Tags, scene recall and the unconvertible (type 0)";

    QStandardItemModel owners;
    for (const QVariant& value : {QVariant::fromValue(spaceKey(lobby)),
                                  QVariant::fromValue(spaceKey(hall)), QVariant(3.5)}) {
        auto* item = new QStandardItem;
        item->setData(value, Qt::UserRole);
        owners.appendRow(item);
    }
    ObjectFilterModel objects;
    objects.setSourceModel(&owners);
    EXPECT_EQ(objects.rowCount(), 0);
    pages.defaultPage.setFixturePage(PageType::SceneRecall, spaceKey(lobby));
    objects.setPageSet(pages);
    EXPECT_EQ(objects.rowCount(), 1);
}

} // namespace
