// The browser's list views, proxies and delegates: in-place editing flags, the empty-list text,
// hovering, fixture drags, group presses in the scene editor, and the scene cards' state stripe
// and play button.
#include "browser_test.h"

#include "browser/browser_item_view.h"
#include "browser/edit_browser_item_proxy_model.h"
#include "browser/fixture_list_view.h"
#include "browser/scene_browser_item_delegate.h"
#include "browser/scene_browser_item_proxy_model.h"
#include "browser/space_list_view.h"

#include "models/fixture_filter_model.h"
#include "models/scene_model.h"
#include "models/space_and_group_model.h"

#include "widgets/tovik_style.h"
#include "widgets/util/scene_state_brush.h"

#include "appengine/canvas_engine_services.h"
#include "appengine/item_under_mouse.h"
#include "appengine/selection_engine_services.h"
#include "appengine/tovik_selection_manager.h"

#include "components/lx_engine/playback/playback_api.h"
#include "components/lx_engine/playback/playback_command.h"

#include <QApplication>
#include <QCommonStyle>
#include <QMouseEvent>
#include <QStandardItemModel>
#include <QStyleOptionViewItem>

#include <gtest/gtest.h>

namespace {

using BrowserTest::BrowserEngineTest;

// Rows of a list: one per (role, value) map.
std::unique_ptr<QStandardItemModel> listOf(const std::vector<std::map<int, QVariant>>& rows)
{
    auto model = std::make_unique<QStandardItemModel>();
    for (const auto& roles : rows) {
        auto* item = new QStandardItem(QStringLiteral("row"));
        item->setEditable(false);
        for (const auto& [role, value] : roles)
            item->setData(value, role);
        model->appendRow(item);
    }
    return model;
}

TEST(BrowserProxies, OnlyValidRowsAndScenesWithANumberAreEditable)
{
    struct Case
    {
        QVariant userNumber;
        bool editable;
    };
    const Case cases[] = {
        {5u, true}, {0u, false}, {QStringLiteral("x"), false}, {QVariant(), false}};
    for (const Case& c : cases) {
        const auto source = listOf({{{SceneModel::UserNumberRole, c.userNumber}}});
        SceneBrowserItemProxyModel scenes;
        scenes.setSourceModel(source.get());
        EXPECT_EQ(bool(scenes.flags(scenes.index(0, 0)) & Qt::ItemIsEditable), c.editable)
            << c.userNumber.toString().toStdString();
        EXPECT_TRUE(scenes.flags(scenes.index(0, 0)) & Qt::ItemIsSelectable);
        EXPECT_EQ(scenes.flags(QModelIndex()), Qt::NoItemFlags);

        EditBrowserItemProxyModel any;
        any.setSourceModel(source.get());
        EXPECT_TRUE(any.flags(any.index(0, 0)) & Qt::ItemIsEditable);
        EXPECT_EQ(any.flags(QModelIndex()), Qt::NoItemFlags);
    }
}

TEST(SceneStateBrush, PlayingScenesArePositiveOverriddenOnesGreyUnderTheApplicationStyleOnly)
{
    TovikStyle style;
    const QColor positive = style.colour(QPalette::Active, TovikStyle::Positive);
    using PlaybackAPI::SceneState;
    EXPECT_EQ(sceneStateBrush(SceneState::Inactive, &style, 1).style(), Qt::NoBrush);
    EXPECT_EQ(sceneStateBrush(SceneState::Active, &style, 1).color(), positive);
    EXPECT_EQ(sceneStateBrush(SceneState::Modified, &style, 1).color(), positive);
    EXPECT_EQ(sceneStateBrush(SceneState::Overridden, &style, 1).color(), QColor(128, 128, 128));
    QCommonStyle other;
    EXPECT_EQ(sceneStateBrush(SceneState::Active, &other, 1).style(), Qt::NoBrush);
    EXPECT_EQ(sceneStateBrush(SceneState::Active, nullptr, 1).style(), Qt::NoBrush);
}

// Pixels of the colour in the view's rendering.
int pixelsOf(QWidget& view, const QColor& colour)
{
    const QImage image = view.grab().toImage().convertToFormat(QImage::Format_RGB32);
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += QColor(image.pixel(x, y)) == colour;
    return count;
}

class BrowserViewsTest : public BrowserEngineTest
{
protected:
    void SetUp() override
    {
        BrowserEngineTest::SetUp();
        activateWatched();
        hover = engineItemUnderMouse(*engine);
        ASSERT_NE(hover, nullptr);
    }

    ItemUnderMouse* hover = nullptr;
};

TEST_F(BrowserViewsTest, AnEmptyOrFullyFilteredListShowsItsTextInTheDisabledTextColour)
{
    const QColor marker(1, 200, 3);
    const auto rows = listOf({{{ArchiveObjectModel::ObjectIdRole, 4u}}});
    FixtureFilterModel filter;
    filter.setSourceModel(rows.get());
    BrowserItemView<QListView> view(*engine, nullptr);
    QPalette palette = view.palette();
    palette.setColor(QPalette::Disabled, QPalette::WindowText, marker);
    view.setPalette(palette);
    view.emptyText = QStringLiteral("There are no fixtures");
    view.resize(240, 160);
    view.setModel(&filter);
    EXPECT_EQ(pixelsOf(view, marker), 0);

    bitvector others(2000);
    others.set(9);
    filter.setFilterIds(others);
    EXPECT_GT(pixelsOf(view, marker), 0);

    QStandardItemModel empty;
    view.setModel(&empty);
    EXPECT_GT(pixelsOf(view, marker), 0);
}

TEST_F(BrowserViewsTest, HoveringReportsTheRowAndLeavingClearsIt)
{
    const auto rows = listOf({{{ArchiveObjectModel::ObjectIdRole, 7u}},
                              {{SpaceAndGroupModel::ArrayIdRole, 5}, {257, 3u}},
                              {{SpaceAndGroupModel::ArrayIdRole, 45}, {257, 2u}},
                              {{SpaceAndGroupModel::ArrayIdRole, 48}, {257, 1u}}});
    FixtureListView fixtures(*engine, nullptr);
    fixtures.itemHovered(rows->index(0, 0));
    EXPECT_EQ(hover->kind(), ItemUnderMouse::Fixture);
    EXPECT_EQ(hover->id(), 7);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(fixtures.viewport(), &leave);
    EXPECT_EQ(hover->kind(), ItemUnderMouse::None);

    SpaceListView spaces(*engine, nullptr);
    spaces.itemHovered(rows->index(1, 0));
    EXPECT_EQ(hover->kind(), ItemUnderMouse::GroupKind);
    EXPECT_EQ(hover->id(), 3);
    spaces.itemHovered(rows->index(2, 0));
    EXPECT_EQ(hover->kind(), ItemUnderMouse::Space);
    EXPECT_EQ(hover->id(), 2);
    // A row of another kind leaves the record alone.
    spaces.itemHovered(rows->index(3, 0));
    EXPECT_EQ(hover->kind(), ItemUnderMouse::Space);
}

class DraggingFixtureListView : public FixtureListView
{
public:
    using FixtureListView::FixtureListView;
    using FixtureListView::startDrag;
};

TEST_F(BrowserViewsTest, OneSelectedFixtureDragsItselfSeveralDragTheSelection)
{
    ASSERT_NE(painter, nullptr);
    const auto rows = listOf({{{257, 7u}}, {{257, 9u}}});
    DraggingFixtureListView view(*engine, nullptr);
    view.setModel(rows.get());
    view.setSelectionMode(QAbstractItemView::ExtendedSelection);
    EXPECT_TRUE(view.dragEnabled());
    view.startDrag(Qt::MoveAction);
    view.selectionModel()->select(rows->index(1, 0), QItemSelectionModel::Select);
    view.startDrag(Qt::MoveAction);
    view.selectionModel()->select(rows->index(0, 0), QItemSelectionModel::Select);
    view.startDrag(Qt::MoveAction);
    EXPECT_EQ(painter->calls, (std::vector<std::string>{"drag fixture 9", "drag selection"}));
}

class SpaceListViewTest : public BrowserViewsTest
{
protected:
    void SetUp() override
    {
        BrowserViewsTest::SetUp();
        edit([] {
            addSpace(0, Archive::INVALID_OBJECT, 0xFF202020);
            addSpace(3, 0, 0xFF3366CC);
            for (Archive::ObjectId id = 1; id <= 3; ++id) {
                addFixture(id, id, QStringLiteral("F%1").arg(id));
                addInstance(id, 3);
            }
            auto group = Archive::ObjectPtr<Group>::create(Group::Space);
            group->setUserId(UserObjectId(1, QStringLiteral("Group")));
            group->setSpaceId(3);
            ASSERT_TRUE(group->insertMember(FixOrGroupKey::fixture(1), 0));
            ASSERT_TRUE(group->insertMember(FixOrGroupKey::fixture(2), 1));
            Archive::ObjectId groupId = 40;
            Archive::addObject(5, groupId, group);
        });
        selection = engineSelectionManager(*engine);
        ASSERT_NE(selection, nullptr);
        view = std::make_unique<SpaceListView>(*engine, nullptr);
        view->resize(300, 400);
        view->show();
    }

    QModelIndex groupRow() const
    {
        for (int row = 0; row < view->model()->rowCount(); ++row) {
            const QModelIndex index = view->model()->index(row, 0);
            if (index.data(SpaceAndGroupModel::ArrayIdRole).toInt() == 5)
                return index;
        }
        return {};
    }

    void press(Qt::KeyboardModifiers modifiers)
    {
        const QPoint at = view->visualRect(groupRow()).center();
        QMouseEvent event(QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton, modifiers);
        QApplication::sendEvent(view->viewport(), &event);
        QMouseEvent release(QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton,
                            modifiers);
        QApplication::sendEvent(view->viewport(), &release);
    }

    std::vector<std::size_t> selectedFixtures() const
    {
        std::vector<std::size_t> ids;
        const bitvector& bits = selection->selection(2);
        for (auto id = bits.find_first(); id != bitvector::npos; id = bits.find_next(id))
            ids.push_back(id);
        return ids;
    }

    // A static scene is edited, and it may select every fixture.
    void editAllFixtures()
    {
        sceneEditor->type = 0;
        for (std::size_t id = 1; id <= 3; ++id)
            sceneEditor->fixtures.set(id);
    }

    TovikSelectionManager* selection = nullptr;
    std::unique_ptr<SpaceListView> view;
};

TEST_F(SpaceListViewTest, ADoubleClickOnAGroupSelectsItsFixturesOutsideTheSceneEditor)
{
    ASSERT_TRUE(groupRow().isValid());
    openInMachine();
    selection->selectFixture(3, SelectionManager::Select);
    emit view->doubleClicked(groupRow());
    EXPECT_EQ(selectedFixtures(), (std::vector<std::size_t>{1, 2}));

    editAllFixtures();
    post<ActivateSceneEditorEvent>();
    ASSERT_TRUE(machine().sceneEditor()->active());
    selection->selectFixture(3, SelectionManager::ClearAndSelect);
    emit view->doubleClicked(groupRow());
    EXPECT_EQ(selectedFixtures(), (std::vector<std::size_t>{3}));
}

TEST_F(SpaceListViewTest, InTheSceneEditorCtrlPressesAddOrRemoveAGroupAndPlainPressesReplace)
{
    // Outside the scene editor a press selects nothing by itself.
    openInMachine();
    press(Qt::NoModifier);
    EXPECT_TRUE(selectedFixtures().empty());

    editAllFixtures();
    post<ActivateSceneEditorEvent>();
    ASSERT_TRUE(machine().sceneEditor()->active());
    selection->selectFixture(3, SelectionManager::Select);
    press(Qt::ControlModifier);
    EXPECT_EQ(selectedFixtures(), (std::vector<std::size_t>{1, 2, 3}));
    press(Qt::ControlModifier);
    EXPECT_EQ(selectedFixtures(), (std::vector<std::size_t>{3}));
    press(Qt::NoModifier);
    EXPECT_EQ(selectedFixtures(), (std::vector<std::size_t>{1, 2}));
}

TEST_F(BrowserViewsTest, ScenesShowAPlayButtonOnlyWhileSimulatedAndItStartsTheSceneWithItsFade)
{
    const auto rows = listOf({{{257, 6u}}});
    SceneBrowserItemDelegate delegate(*engine, nullptr);
    QStyleOptionViewItem option;
    option.rect = QRect(0, 0, 300, 44);
    EXPECT_TRUE(delegate.createItem(option, rows->index(0, 0)).actions.empty());

    openInMachine();
    post<ActivateProjectSimulationEvent>();
    ASSERT_TRUE(delegate.isSimulating());
    const CardStyle card = delegate.createItem(option, rows->index(0, 0));
    ASSERT_EQ(card.actions.size(), 1u);
    EXPECT_EQ(card.actions[0].id, 0u);

    std::vector<std::pair<std::uint32_t, std::int32_t>> started;
    PlaybackAPI::setCommandObserver([&](const PlaybackCommand& command, bool, bool) {
        if (command.code == PlaybackCommand::StartScene)
            started.emplace_back(command.index, command.value);
    });
    // The button's cell: scan the card for it.
    QPoint button(-1, -1);
    for (int x = 0; x < 300 && button.x() < 0; ++x)
        if (card.actionAt(QPointF(x, 22)).first == 0)
            button = QPoint(x, 22);
    ASSERT_GE(button.x(), 0);
    QMouseEvent pressEvent(QEvent::MouseButtonPress, button, Qt::LeftButton, Qt::LeftButton,
                           Qt::NoModifier);
    QMouseEvent releaseEvent(QEvent::MouseButtonRelease, button, Qt::LeftButton, Qt::NoButton,
                             Qt::NoModifier);
    EXPECT_TRUE(delegate.editorEvent(&pressEvent, rows.get(), option, rows->index(0, 0)));
    EXPECT_TRUE(delegate.editorEvent(&releaseEvent, rows.get(), option, rows->index(0, 0)));
    PlaybackAPI::setCommandObserver({});
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0].first, 6u);

    post<DeactivateProjectSimulationEvent>();
    EXPECT_FALSE(delegate.isSimulating());
    EXPECT_TRUE(delegate.createItem(option, rows->index(0, 0)).actions.empty());
}

} // namespace
