// The scene list on a real engine: its roles, the one-row play-state announcements, renames,
// the off scene's row following its space's name; the space filter (no filter, a space without
// scenes, -1 twice) and the hidden off scene; the selection bridge.
#include "item_model_engine_test.h"

#include "model/object_display_names.h"
#include "models/scene_filter_model.h"
#include "models/scene_model.h"
#include "models/scene_selection_model.h"

#include "appengine/item_under_mouse.h"
#include "appengine/space_meta_data.h"
#include "appengine/tovik_app_engine.h"
#include "appengine/tovik_selection_manager.h"

#include "output/scene_state_monitor.h"

#include "model/programming/scene.h"
#include "model/space.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

using ItemModelTest::ItemModelEngineTest;

class SceneModelsTest : public ItemModelEngineTest
{
protected:
    void SetUp() override
    {
        ItemModelEngineTest::SetUp();
        model = engineSceneModel(*engine);
        ASSERT_NE(model, nullptr);
        tester = std::make_unique<QAbstractItemModelTester>(
            model, QAbstractItemModelTester::FailureReportingMode::Warning);
    }

    void activateWithScenes()
    {
        activateWatched();
        auto transponder = std::make_unique<Archive::ArrayTransponder>(48, 0);
        transponder->callback = [this](const Archive::ArrayChangeSignal& signal) {
            engine->onScenesChanged(signal);
        };
        transponders.push_back(std::move(transponder));
    }

    static void addScene(Archive::ObjectId id, std::uint8_t type, Archive::ObjectId space,
                         const QString& name)
    {
        auto scene = Archive::ObjectPtr<Scene>::create();
        scene->setType(type);
        scene->setUserObjectId(UserObjectId(id + 10, name));
        scene->setLocation(SpaceLocation(space, QPointF(5, 5)));
        Archive::addObject(48, id, scene);
        UsageTracker::addScene(*scene);
    }

    // Space 3 holds scenes 1 (static) and 2 (the off scene), space 4 scene 5; space 6 none.
    void addScenes()
    {
        edit([this] {
            UsageTracker::ensureUsageRecords(project->databaseId());
            addSpace(3, Archive::INVALID_OBJECT, 0xFF0000FF);
            addSpace(4, Archive::INVALID_OBJECT, 0xFF00FF00);
            addSpace(6, Archive::INVALID_OBJECT, 0xFFFF0000);
            addScene(1, Scene::Static, 3, QStringLiteral("Warm"));
            addScene(2, Scene::Off, 3, QString());
            addScene(5, Scene::Timeline, 4, QStringLiteral("Show"));
        });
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
        std::sort(ids.begin(), ids.end());
        return ids;
    }

    SceneModel* model = nullptr;
    std::unique_ptr<QAbstractItemModelTester> tester;
};

TEST_F(SceneModelsTest, RowsAnswerNamesTheOffSceneTheArrayAndTheSpaceData)
{
    addScenes();
    activateWithScenes();
    ASSERT_EQ(model->rowCount(), 3);
    EXPECT_EQ(rowOf(1).data().toString(), QStringLiteral("Warm"));
    // Every space has an off scene: the row names its space, and so does the tool tip.
    EXPECT_EQ(rowOf(2).data().toString(), QStringLiteral("Off (Space 0)"));
    EXPECT_EQ(rowOf(2).data(Qt::ToolTipRole).toString(),
              QStringLiteral("The Off scene of %1").arg(spaceDisplayName(3)));
    EXPECT_NE(rowOf(1).data(Qt::ToolTipRole).toString(), rowOf(2).data(Qt::ToolTipRole).toString());
    EXPECT_EQ(rowOf(1).data(Qt::EditRole).toString(), QStringLiteral("Warm"));
    EXPECT_EQ(rowOf(5).data(SceneModel::UserNumberRole).toUInt(), 15u);
    for (Archive::ObjectId id : {1u, 2u, 5u}) {
        EXPECT_EQ(rowOf(id).data(SceneModel::ArrayIdRole).toInt(), 48) << id;
        EXPECT_EQ(rowOf(id).data(SceneModel::IsOffSceneRole).toBool(), id == 2) << id;
    }
    const SpaceMetaData& meta = *engineSpaceMetaData(*engine);
    EXPECT_EQ(rowOf(5).data(SceneModel::SpaceColourRole).value<QColor>(), meta.colour(4));
    EXPECT_EQ(rowOf(5).data(SceneModel::SpaceOrderRole).toUInt(), meta.orderKey(4));

    engineItemUnderMouse(*engine)->setScene(5);
    EXPECT_TRUE(rowOf(5).data(SceneModel::UnderMouseRole).toBool());
    EXPECT_FALSE(rowOf(1).data(SceneModel::UnderMouseRole).toBool());
}

TEST_F(SceneModelsTest, APlayStateChangeAnnouncesOnlyThatScenesRow)
{
    addScenes();
    activateWithScenes();
    SceneStateMonitor& monitor = engine->sceneStateMonitor();
    monitor.setMode(SceneStateMonitor::SceneEditing);
    QSignalSpy changed(model, &QAbstractItemModel::dataChanged);
    monitor.onCurrentSceneChanged(5);
    ASSERT_EQ(changed.size(), 1);
    EXPECT_EQ(changed.at(0).at(0).value<QModelIndex>(), rowOf(5));
    EXPECT_EQ(changed.at(0).at(1).value<QModelIndex>(), rowOf(5));
    EXPECT_EQ(changed.at(0).at(2).value<QVector<int>>(), QVector<int>{SceneModel::SceneStateRole});
    EXPECT_EQ(rowOf(5).data(SceneModel::SceneStateRole).value<PlaybackAPI::SceneState>(),
              PlaybackAPI::SceneState::Active);
    EXPECT_EQ(rowOf(1).data(SceneModel::SceneStateRole).value<PlaybackAPI::SceneState>(),
              PlaybackAPI::SceneState::Inactive);
}

TEST_F(SceneModelsTest, ASpaceRenameRenamesOnlyItsOffScenesRow)
{
    addScenes();
    activateWithScenes();
    // Space -> the rows announced when it is renamed: only a space with an off scene has one.
    const std::vector<std::pair<Archive::ObjectId, std::vector<Archive::ObjectId>>> cases = {
        {3, {2}}, {4, {}}, {6, {}}};
    for (const auto& [space, announced] : cases) {
        QSignalSpy changed(model, &QAbstractItemModel::dataChanged);
        edit([space = space] {
            Archive::ObjectPtr<Space>::edit(space)->setUserName(
                QStringLiteral("Lobby %1").arg(space));
        });
        std::vector<Archive::ObjectId> rows;
        for (const QList<QVariant>& signal : changed) {
            const QModelIndex first = signal.at(0).value<QModelIndex>();
            EXPECT_EQ(first, signal.at(1).value<QModelIndex>());
            EXPECT_EQ(signal.at(2).value<QVector<int>>(), QVector<int>{Qt::DisplayRole});
            rows.push_back(first.data(ArchiveObjectModel::ObjectIdRole).toUInt());
        }
        EXPECT_EQ(rows, announced) << space;
    }
    EXPECT_EQ(rowOf(2).data().toString(), QStringLiteral("Off (Lobby 3)"));
    EXPECT_EQ(rowOf(1).data().toString(), QStringLiteral("Warm"));
    EXPECT_EQ(rowOf(5).data().toString(), QStringLiteral("Show"));
}

TEST_F(SceneModelsTest, ARenamePushesSetSceneNameAndTheSameNamePushesNothing)
{
    addScenes();
    activateWithScenes();
    EXPECT_FALSE(model->setData(rowOf(1), QStringLiteral("Warm")));
    EXPECT_FALSE(model->setData(rowOf(1), 7));
    EXPECT_EQ(undoCount(), 0);
    EXPECT_TRUE(model->setData(rowOf(1), QStringLiteral("Cool")));
    EXPECT_EQ(lastUndoText(), QStringLiteral("Set scene name"));
    QCoreApplication::processEvents();
    engine->afterArchiveEdit();
    EXPECT_EQ(rowOf(1).data().toString(), QStringLiteral("Cool"));
}

TEST_F(SceneModelsTest, TheSpaceFilterShowsTheScenesOfItsSpacesOnly)
{
    addScenes();
    activateWithScenes();
    SceneFilterModel filter;
    filter.setSourceModel(model);
    EXPECT_EQ(idsOf(filter), (std::vector<unsigned>{1, 2, 5}));

    filter.setSpaceFilter(3);
    EXPECT_EQ(idsOf(filter), (std::vector<unsigned>{1, 2}));
    filter.setShowOffScene(false);
    EXPECT_EQ(idsOf(filter), std::vector<unsigned>{1});
    filter.setShowOffScene(true);

    // A space without scenes offers none (not the scenes of every space).
    filter.setSpaceFilter(6);
    EXPECT_TRUE(idsOf(filter).empty());
    bitvector both(30);
    both.set(3);
    both.set(4);
    filter.setSpaces(both);
    EXPECT_EQ(idsOf(filter), (std::vector<unsigned>{1, 2, 5}));
    filter.setSpaces(bitvector(30));
    EXPECT_EQ(filter.rowCount(), 3);

    filter.setSpaceFilter(4);
    QSignalSpy reset(&filter, &QAbstractItemModel::rowsInserted);
    filter.setSpaceFilter(-1);
    filter.setSpaceFilter(-1);
    EXPECT_EQ(reset.size(), 1);
    EXPECT_EQ(filter.rowCount(), 3);
    // Out-of-range ids filter as spaces without scenes.
    filter.setSpaceFilter(1000);
    EXPECT_EQ(filter.rowCount(), 0);
    filter.setSpaceFilter(-7);
    EXPECT_EQ(filter.rowCount(), 0);

    filter.setSpaceFilter(-1);
    filter.setShowOffScene(false);
    EXPECT_EQ(idsOf(filter), (std::vector<unsigned>{1, 5}));
    EXPECT_EQ(ArchiveObjectModel::indexForObjectId(&filter, 5).data().toString(),
              QStringLiteral("Show"));
    EXPECT_FALSE(ArchiveObjectModel::indexForObjectId(&filter, 2).isValid());
}

TEST_F(SceneModelsTest, TheSelectionBridgeFollowsTheManagersScenes)
{
    addScenes();
    activateWithScenes();
    TovikSelectionManager& manager = *engineSelectionManager(*engine);
    SceneSelectionModel bridge(manager, model);
    bridge.select(rowOf(5), QItemSelectionModel::ClearAndSelect);
    EXPECT_TRUE(manager.isSelected(48, 5));
    EXPECT_FALSE(manager.isSelected(48, 1));
}

} // namespace
