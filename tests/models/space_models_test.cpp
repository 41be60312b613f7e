// The space lists on a real engine: the space list's roles, signals, icon cache and renames; the
// combined spaces-and-groups list and its either-or selection; the child-space and space-group
// filters; and, on plain item models, the three-role sort and the containment filter.
#include "item_model_engine_test.h"

#include "models/child_space_filter_model.h"
#include "models/colour_list_metatype.h"
#include "models/groups.h"
#include "models/space_and_group_model.h"
#include "models/space_and_group_selection_model.h"
#include "models/space_child_sort_model.h"
#include "models/space_filter_model.h"
#include "models/space_group_filter_model.h"
#include "models/space_model.h"

#include "appengine/geometry_cache.h"
#include "appengine/item_under_mouse.h"
#include "appengine/space_meta_data.h"
#include "appengine/tovik_selection_manager.h"

#include "model/fixture_instance.h"
#include "model/space.h"

#include "archive/const_object_ptr.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QStandardItemModel>

#include <gtest/gtest.h>

namespace {

using ItemModelTest::ItemModelEngineTest;

class SpaceModelsTest : public ItemModelEngineTest
{
protected:
    void SetUp() override
    {
        ItemModelEngineTest::SetUp();
        model = engineSpaceModel(*engine);
        ASSERT_NE(model, nullptr);
        tester = std::make_unique<QAbstractItemModelTester>(
            model, QAbstractItemModelTester::FailureReportingMode::Warning);
    }

    static void addNamedSpace(Archive::ObjectId id, Archive::ObjectId parent, QRgb colour,
                              std::uint32_t number, const QString& name)
    {
        addSpace(id, parent, colour);
        Archive::ObjectPtr<Space> space = Archive::editObject<Space>(id);
        space->setUserId(UserObjectId(number, name));
    }

    // The project space, the root of the tree, 1000 units wide.
    static void addRoot()
    {
        addSpace(0, Archive::INVALID_OBJECT, 0xFF202020);
        Archive::editObject<Space>(0)->setOutline(QPolygonF(QRectF(0, 0, 1000, 1000)));
    }

    static void addGroup(Archive::ObjectId id, Group::Kind kind, Archive::ObjectId space)
    {
        auto group = Archive::ObjectPtr<Group>::create(kind);
        group->setUserId(UserObjectId(id + 100, QStringLiteral("G%1").arg(id)));
        group->setColour(0xFF445566u);
        if (kind == Group::Space)
            group->setSpaceId(space);
        Archive::addObject(5, id, group);
    }

    QModelIndex rowOf(Archive::ObjectId id) const
    {
        return model->index(model->rowForObjectId(id), 0);
    }

    static std::vector<unsigned> idsOf(const QAbstractItemModel& list)
    {
        std::vector<unsigned> ids;
        for (int row = 0; row < list.rowCount(); ++row)
            ids.push_back(list.index(row, 0).data(ArchiveObjectModel::ObjectIdRole).toUInt());
        return ids;
    }

    SpaceModel* model = nullptr;
    std::unique_ptr<QAbstractItemModelTester> tester;
};

TEST_F(SpaceModelsTest, AnEmptyModelEmitsNothingAndAFilledOneRefreshesOneRoleOverAllRows)
{
    QSignalSpy changed(model, &QAbstractItemModel::dataChanged);
    emit engineSpaceMetaData(*engine)->coloursChanged();
    engineItemUnderMouse(*engine)->setSpace(3);
    EXPECT_TRUE(changed.isEmpty());

    edit([] {
        addRoot();
        addSpace(3, 0, 0xFF0000FF);
    });
    activateWatched();
    ASSERT_GE(model->rowCount(), 2);
    changed.clear();
    emit engineSpaceMetaData(*engine)->coloursChanged();
    engineItemUnderMouse(*engine)->setSpace(0);
    ASSERT_EQ(changed.size(), 2);
    EXPECT_EQ(changed.at(0).at(1).value<QModelIndex>().row(), model->rowCount() - 1);
    EXPECT_EQ(changed.at(0).at(2).value<QVector<int>>(), QVector<int>{SpaceModel::SpaceColourRole});
    EXPECT_EQ(changed.at(1).at(2).value<QVector<int>>(), QVector<int>{SpaceModel::UnderMouseRole});
    EXPECT_TRUE(rowOf(0).data(SpaceModel::UnderMouseRole).toBool());
    EXPECT_FALSE(rowOf(3).data(SpaceModel::UnderMouseRole).toBool());
}

TEST_F(SpaceModelsTest, RowsAnswerNameNumberAndTheSpaceDisplayData)
{
    edit([] {
        addRoot();
        addNamedSpace(3, 0, 0xFF0000FF, 7, QStringLiteral("Hall"));
        addNamedSpace(4, 3, 0xFF00FF00, 8, QString());
    });
    activateWatched();
    const SpaceMetaData& meta = *engineSpaceMetaData(*engine);
    EXPECT_EQ(rowOf(0).data().toString(), QStringLiteral("Project Space"));
    EXPECT_EQ(rowOf(3).data().toString(), QStringLiteral("Hall"));
    EXPECT_EQ(rowOf(3).data(Qt::EditRole).toString(), QStringLiteral("Hall"));
    EXPECT_EQ(rowOf(4).data().toString(), QStringLiteral("Space 8"));
    EXPECT_EQ(rowOf(4).data(SpaceModel::UserNumberRole).toUInt(), 8u);
    EXPECT_EQ(rowOf(4).data(SpaceModel::SpaceOrderIndexRole).toUInt(), meta.depth(4));
    EXPECT_EQ(rowOf(4).data(SpaceModel::SpaceOrderRole).toUInt(), meta.orderKey(4));
    EXPECT_EQ(rowOf(4).data(SpaceModel::SpaceColourRole).value<QColor>(), meta.colour(4));
    EXPECT_EQ(rowOf(4).data(SpaceModel::SpaceColoursRole).value<std::vector<QColor>>(),
              meta.ancestorColours(4));
    EXPECT_EQ(rowOf(3).data(ArchiveObjectModel::ObjectIdRole).toUInt(), 3u);
    EXPECT_FALSE(model->index(99, 0).data(SpaceModel::UserNumberRole).isValid());
}

TEST_F(SpaceModelsTest, AColourChangeOrARemovalDropsTheIconAndARenameKeepsIt)
{
    edit([] {
        addSpace(3, 0, 0xFF0000FF);
        addSpace(4, 0, 0xFF00FF00);
    });
    activateWatched();
    const auto icon = rowOf(3).data(Qt::DecorationRole).value<QIcon>();
    ASSERT_FALSE(icon.isNull());
    EXPECT_TRUE(model->hasCachedIcon(3));

    edit([] { Archive::editObject<Space>(3)->setUserName(QStringLiteral("Renamed")); });
    EXPECT_TRUE(model->hasCachedIcon(3));
    EXPECT_EQ(rowOf(3).data().toString(), QStringLiteral("Renamed"));

    edit([] { Archive::editObject<Space>(3)->setColour(0xFFFF0000); });
    EXPECT_FALSE(model->hasCachedIcon(3));
    const QImage redrawn =
        rowOf(3).data(Qt::DecorationRole).value<QIcon>().pixmap(16, 16).toImage();
    const QPoint centre(redrawn.width() / 2, redrawn.height() / 2);
    EXPECT_EQ(redrawn.pixelColor(centre).red(), 255);

    rowOf(4).data(Qt::DecorationRole);
    ASSERT_TRUE(model->hasCachedIcon(4));
    edit([] { Archive::removeObject(45, Archive::ConstObjectPtr<Space>::find(4)); });
    EXPECT_EQ(model->rowForObjectId(4), -1);
    EXPECT_FALSE(model->hasCachedIcon(4));

    model->clearIconCache();
    EXPECT_FALSE(model->hasCachedIcon(3));
}

TEST_F(SpaceModelsTest, ARenamePushesSetSpaceNameAndBadValuesPushNothing)
{
    edit([] { addNamedSpace(3, 0, 0xFF0000FF, 1, QStringLiteral("Hall")); });
    activateWatched();
    EXPECT_FALSE(model->setData(rowOf(3), QStringLiteral("Hall")));
    EXPECT_FALSE(model->setData(rowOf(3), 42));
    EXPECT_FALSE(model->setData(rowOf(3), QString(1000, QLatin1Char('x'))));
    EXPECT_FALSE(model->setData(rowOf(3), QStringLiteral("Foyer"), Qt::DisplayRole));
    EXPECT_EQ(undoCount(), 0);
    EXPECT_TRUE(model->setData(rowOf(3), QStringLiteral("Foyer")));
    EXPECT_EQ(lastUndoText(), QStringLiteral("Set space name"));
    QCoreApplication::processEvents();
    engine->afterArchiveEdit();
    EXPECT_EQ(rowOf(3).data().toString(), QStringLiteral("Foyer"));
}

TEST_F(SpaceModelsTest, TheCombinedListShowsSpacesThenSpaceGroupsWithOneRoleSet)
{
    edit([] {
        addSpace(3, 0, 0xFF0000FF);
        addGroup(40, Group::Space, 3);
        addGroup(41, Group::Ordinary, Archive::INVALID_OBJECT);
    });
    activateWatched();
    SpaceAndGroupModel combined(*engine);
    QAbstractItemModelTester combinedTester(
        &combined, QAbstractItemModelTester::FailureReportingMode::Warning);
    ASSERT_EQ(combined.rowCount(), model->rowCount() + 1);

    const QModelIndex space = combined.indexFor(45, 3);
    const QModelIndex group = combined.indexFor(5, 40);
    ASSERT_TRUE(space.isValid());
    ASSERT_TRUE(group.isValid());
    EXPECT_EQ(group.row(), combined.rowCount() - 1);
    EXPECT_FALSE(combined.indexFor(5, 41).isValid());
    EXPECT_FALSE(combined.indexFor(2, 3).isValid());
    EXPECT_FALSE(combined.indexFor(45, 29).isValid());

    EXPECT_EQ(combined.arrayIdOf(space), 45);
    EXPECT_EQ(combined.arrayIdOf(group), 5);
    EXPECT_EQ(combined.arrayIdOf(QModelIndex()), -1);
    EXPECT_EQ(space.data(SpaceAndGroupModel::ArrayIdRole).toInt(), 45);
    EXPECT_EQ(group.data(SpaceAndGroupModel::ArrayIdRole).toInt(), 5);
    EXPECT_FALSE(space.data(SpaceAndGroupModel::IsGroupRole).toBool());
    EXPECT_TRUE(group.data(SpaceAndGroupModel::IsGroupRole).toBool());
    EXPECT_EQ(group.data(SpaceAndGroupModel::ObjectIdRole).toUInt(), 40u);
    EXPECT_EQ(space.data(SpaceAndGroupModel::ColourRole).value<QColor>(),
              engineSpaceMetaData(*engine)->colour(3));
    EXPECT_EQ(group.data(SpaceAndGroupModel::ColourRole).value<QColor>().rgba(), 0xFF445566u);
    EXPECT_EQ(group.data(SpaceAndGroupModel::UserNumberRole).toUInt(), 140u);
    EXPECT_EQ(group.data().toString(), QStringLiteral("G40"));
}

TEST_F(SpaceModelsTest, TheKindCollectedLastInOneGestureIsTheOnlyOneSelected)
{
    edit([] {
        addSpace(3, 0, 0xFF0000FF);
        addSpace(4, 0, 0xFF00FF00);
        addGroup(40, Group::Space, 3);
    });
    activateWatched();
    SpaceAndGroupModel combined(*engine);
    TovikSelectionManager& manager = *engineSelectionManager(*engine);
    SpaceAndGroupSelectionModel bridge(manager, &combined);

    const auto selectInOrder = [&](std::initializer_list<QModelIndex> indexes) {
        QItemSelection selection;
        for (const QModelIndex& index : indexes)
            selection.select(index, index);
        bridge.select(selection, QItemSelectionModel::ClearAndSelect);
    };

    selectInOrder({combined.indexFor(45, 3), combined.indexFor(45, 4), combined.indexFor(5, 40)});
    EXPECT_TRUE(manager.isSelected(5, 40));
    EXPECT_FALSE(manager.isSelected(45, Archive::INVALID_OBJECT));

    selectInOrder({combined.indexFor(5, 40), combined.indexFor(45, 3), combined.indexFor(45, 4)});
    EXPECT_TRUE(manager.isSelected(45, 3));
    EXPECT_TRUE(manager.isSelected(45, 4));
    EXPECT_FALSE(manager.isSelected(5, Archive::INVALID_OBJECT));

    bridge.clear();
    EXPECT_FALSE(manager.isSelected(45, Archive::INVALID_OBJECT));
    EXPECT_FALSE(manager.isSelected(5, Archive::INVALID_OBJECT));

    // Through a proxy the manager's selection finds its row again.
    SpaceChildSortModel sorted;
    sorted.setSourceModel(&combined);
    SpaceAndGroupSelectionModel proxied(manager, &sorted);
    manager.selectSpace(4, 1);
    ASSERT_EQ(proxied.selectedRows().size(), 1);
    EXPECT_EQ(proxied.selectedRows().front().data(SpaceAndGroupModel::ObjectIdRole).toUInt(), 4u);
}

TEST_F(SpaceModelsTest, TheChildFilterShowsTheParentAndEverySpaceBelowIt)
{
    edit([] {
        addSpace(4, 0, 0xFF0000FF);
        addSpace(7, 4, 0xFF00FF00);
        addSpace(9, 7, 0xFFFF0000);
        addSpace(5, 0, 0xFF101010);
    });
    activateWatched();
    ChildSpaceFilterModel filter(model);
    EXPECT_EQ(filter.rowCount(), 0);
    filter.setParentSpace(4);
    std::vector<unsigned> ids = idsOf(filter);
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(ids, (std::vector<unsigned>{4, 7, 9}));

    QSignalSpy layout(&filter, &QAbstractItemModel::layoutChanged);
    QSignalSpy removed(&filter, &QAbstractItemModel::rowsRemoved);
    filter.setParentSpace(4);
    EXPECT_TRUE(layout.isEmpty());
    EXPECT_TRUE(removed.isEmpty());
    filter.setParentSpace(-1);
    EXPECT_EQ(filter.rowCount(), 0);
}

TEST_F(SpaceModelsTest, TheSpaceGroupFilterKeepsOnlyGroupsPlacedInASpace)
{
    edit([] {
        addSpace(3, 0, 0xFF0000FF);
        addGroup(40, Group::Space, 3);
        addGroup(41, Group::Ordinary, Archive::INVALID_OBJECT);
        addGroup(42, Group::FixtureModel, Archive::INVALID_OBJECT);
    });
    activateWatched();
    SpaceGroupFilterModel filter;
    filter.setSourceModel(engineGroupsModel(*engine));
    EXPECT_EQ(idsOf(filter), std::vector<unsigned>{40});
}

TEST_F(SpaceModelsTest, TheContainmentFilterStartsEmptyAndNeverShowsIdsFromThirty)
{
    edit([] {
        addRoot();
        addSpace(3, 0, 0xFF0000FF);
        addSpace(4, 0, 0xFF00FF00);
    });
    activateWatched();
    GeometryCache& geometry = *engineGeometryCache(*engine);
    SpaceFilterModel filter(geometry);
    filter.setSourceModel(model);
    EXPECT_EQ(filter.rowCount(), 0);

    // Nothing contains the far point: only the given space is accepted.
    filter.setPoints({QPointF(1e6, 1e6)}, 4);
    EXPECT_EQ(idsOf(filter), std::vector<unsigned>{4});
    QSignalSpy layout(&filter, &QAbstractItemModel::layoutChanged);
    filter.setPoints({QPointF(1e6, 1e6)}, 4);
    EXPECT_TRUE(layout.isEmpty());

    filter.setPoints({QPointF(1e6, 1e6)}, 30);
    EXPECT_EQ(filter.rowCount(), 0);
    EXPECT_EQ(filter.acceptedSpaces().size(), SpaceFilterModel::spaceBits);
    filter.setPoints({QPointF(1e6, 1e6)}, 0xFFFFFFFFu);
    EXPECT_EQ(filter.rowCount(), 0);

    // A point inside space 3 (at 1, 1 in the root, 100 wide) shows the spaces holding it.
    filter.setPoints({QPointF(50, 50)}, 30);
    const std::vector<unsigned> ids = idsOf(filter);
    EXPECT_NE(std::find(ids.begin(), ids.end(), 3u), ids.end());
    EXPECT_NE(std::find(ids.begin(), ids.end(), 0u), ids.end());
}

TEST_F(SpaceModelsTest, TheContainmentFilterKeepsTheSpacesHoldingAnyGivenFixture)
{
    // Space 3 at (1, 1) and space 4 at (500, 500) in the root, 100 wide; one fixture placed
    // once in each.
    edit([] {
        addRoot();
        addSpace(3, 0, 0xFF0000FF);
        addSpace(4, 0, 0xFF00FF00);
        Archive::editObject<Space>(4)->setLocation(SpaceLocation(0, QPointF(500, 500)));
        addFixture(1, 1, QStringLiteral("Wash"));
        addInstance(1, 3);
        addInstance(1, 4);
    });
    activateWatched();
    std::size_t inThree = 0;
    std::size_t inFour = 0;
    for (std::size_t id = 0; id < 16; ++id)
        if (const auto instance = Archive::ConstObjectPtr<FixtureInstance>::find(id))
            (instance->getLocation().spaceId == 3 ? inThree : inFour) = id;
    ASSERT_NE(inThree, inFour);
    SpaceFilterModel filter(*engineGeometryCache(*engine));
    filter.setSourceModel(model);
    struct Case
    {
        const char* name;
        std::vector<std::size_t> instances;
        std::vector<unsigned> expected;
    };
    const std::size_t missing = 40;
    const Case cases[] = {
        {"one in space 3", {inThree}, {0, 3}},
        {"one in each space", {inThree, inFour}, {0, 3, 4}},
        {"one in space 4 and an id without an instance", {inFour, missing}, {0, 4}},
        {"only an id without an instance", {missing}, {}},
        {"none", {}, {}},
    };
    for (const Case& c : cases) {
        bitvector ids(64);
        for (std::size_t id : c.instances)
            ids.set(id);
        filter.setFixtureInstances(ids);
        std::vector<unsigned> shown = idsOf(filter);
        std::sort(shown.begin(), shown.end());
        EXPECT_EQ(shown, c.expected) << c.name;
    }
}

// The three-role sort on a plain model: rows of (primary, secondary, tertiary) values.
TEST(SpaceChildSortModel, OrdersByEachRoleInTurnWithInvalidPrimaryValuesFirst)
{
    constexpr int primary = Qt::UserRole + 1;
    constexpr int secondary = Qt::UserRole + 2;
    constexpr int tertiary = Qt::UserRole + 3;
    struct Case
    {
        const char* name;
        int first;
        int second;
        int third;
        std::vector<QString> expected;
    };
    // Rows: a (1, 5, 3), b (no primary, 9, 1), c (1, 2, 9), d (0, 2, 2).
    const Case cases[] = {
        {"tertiary alone", -1, -1, tertiary, {"b", "d", "a", "c"}},
        {"primary then tertiary", primary, -1, tertiary, {"b", "d", "a", "c"}},
        {"primary then secondary", primary, secondary, tertiary, {"b", "d", "c", "a"}},
        {"secondary alone", -1, secondary, -1, {"c", "d", "a", "b"}},
    };
    for (const Case& testCase : cases) {
        QStandardItemModel source;
        const auto add = [&](const char* text, QVariant first, unsigned second, unsigned third) {
            auto* item = new QStandardItem(QString::fromLatin1(text));
            item->setData(first, primary);
            item->setData(second, secondary);
            item->setData(third, tertiary);
            source.appendRow(item);
        };
        add("a", 1u, 5, 3);
        add("b", QVariant(), 9, 1);
        add("c", 1u, 2, 9);
        add("d", 0u, 2, 2);
        SpaceChildSortModel sorted;
        sorted.setSourceModel(&source);
        sorted.setPrimaryRole(testCase.first);
        sorted.setSecondaryRole(testCase.second);
        sorted.setTertiaryRole(testCase.third);
        sorted.sort(0);
        std::vector<QString> order;
        for (int row = 0; row < sorted.rowCount(); ++row)
            order.push_back(sorted.index(row, 0).data().toString());
        EXPECT_EQ(order, testCase.expected) << testCase.name;
    }
}

// The sort keeps each row's keys once read: every later change of the source still reaches the
// order, also for rows that moved up after a removal or down after an insert.
TEST(SpaceChildSortModel, FollowsChangedRowsInsertsRemovalsAndANewRoleAfterTheKeysAreRead)
{
    constexpr int primary = Qt::UserRole + 1;
    constexpr int other = Qt::UserRole + 2;
    QStandardItemModel source;
    const auto item = [&](const char* text, unsigned first, unsigned second) {
        auto* made = new QStandardItem(QString::fromLatin1(text));
        made->setData(first, primary);
        made->setData(second, other);
        return made;
    };
    // Rows: a 4, b 2, c 3, d 1 (the other role the reverse).
    source.appendRow(item("a", 4, 1));
    source.appendRow(item("b", 2, 3));
    source.appendRow(item("c", 3, 2));
    source.appendRow(item("d", 1, 4));
    SpaceChildSortModel sorted;
    sorted.setPrimaryRole(primary);
    sorted.setDynamicSortFilter(true);
    sorted.setSourceModel(&source);
    sorted.sort(0);
    const auto order = [&] {
        QString texts;
        for (int row = 0; row < sorted.rowCount(); ++row)
            texts += sorted.index(row, 0).data().toString();
        return texts;
    };
    ASSERT_EQ(order(), QStringLiteral("dbca"));

    source.item(0)->setData(0u, primary);
    EXPECT_EQ(order(), QStringLiteral("adbc")) << "a changed key";
    source.removeRow(1);
    source.item(1)->setData(9u, primary);
    EXPECT_EQ(order(), QStringLiteral("adc")) << "c changed after b's removal";
    source.insertRow(0, item("e", 2, 5));
    source.item(3)->setData(5u, primary);
    EXPECT_EQ(order(), QStringLiteral("aedc")) << "e inserted, d changed after it";
    sorted.setPrimaryRole(other);
    EXPECT_EQ(order(), QStringLiteral("acde")) << "sorted by the other role";
}

} // namespace
