// The scene tagging engine and its models: the initial space from the context and the
// application's selection, availability, the space choice with "All", and tag edits from
// outside reaching the cards and the grid.
#include "scene_tagging_test.h"

#include "helpers/scene_tagging/scene_tagging_helper_engine.h"
#include "helpers/scene_tagging/scene_tagging_model.h"
#include "helpers/scene_tagging/scene_tagging_space_model.h"

#include "models/item_model_engine_services.h"
#include "models/space_model.h"
#include "models/tags/tagging/display_data_cache.h"
#include "models/tags/tagging/tag_set_model.h"
#include "models/tags/tagging/tagging_proxy_model.h"

#include "commands/toggle_tag_command.h"

#include "appengine/selection_engine_services.h"

#include <QSignalSpy>

namespace {

using SceneTaggingFixture = SceneTaggingTest::SceneTaggingTest;

class SceneTaggingEngineTest : public SceneTaggingFixture
{
protected:
    std::unique_ptr<SceneTaggingHelperEngine> open(int context)
    {
        auto helperEngine = std::make_unique<SceneTaggingHelperEngine>(context, *engine);
        modelTesters.push_back(std::make_unique<QAbstractItemModelTester>(
            helperEngine->sceneModel()->proxyModel(),
            QAbstractItemModelTester::FailureReportingMode::Fatal));
        return helperEngine;
    }

    static QStringList sceneNames(const SceneTaggingHelperEngine& helperEngine)
    {
        return texts(*helperEngine.sceneModel()->proxyModel());
    }

    std::vector<std::unique_ptr<QAbstractItemModelTester>> modelTesters;
};

TEST_F(SceneTaggingEngineTest, InitialSpaceFollowsContextAndSelection)
{
    struct Case
    {
        int context;
        std::vector<Archive::ObjectId> scenes;
        std::vector<Archive::ObjectId> spaces;
        Archive::ObjectId expected;
    };
    const Case cases[] = {
        {48, {scene1, scene3}, {}, Archive::INVALID_OBJECT},
        {48, {scene1, scene2}, {spaceB}, spaceA},
        {48, {}, {spaceB}, Archive::INVALID_OBJECT},
        {45, {}, {spaceA, spaceB}, Archive::INVALID_OBJECT},
        {45, {scene1}, {spaceEmpty}, spaceEmpty},
        {-1, {scene3}, {spaceA}, spaceB},
        {-1, {}, {spaceA}, spaceA},
    };
    for (const Case& c : cases) {
        selectInApplication(48, c.scenes);
        selectInApplication(45, c.spaces);
        const auto helperEngine = open(c.context);
        EXPECT_EQ(helperEngine->sceneModel()->space(), c.expected) << c.context;
    }
}

TEST_F(SceneTaggingEngineTest, ListsScenesOfTheSpaceWithoutOffScenes)
{
    const auto helperEngine = open(-1);
    EXPECT_EQ(sceneNames(*helperEngine), (QStringList{"Scene 1", "Scene 2", "Scene 3"}));
    QSignalSpy spaceChanged(helperEngine->sceneModel(), &SceneTaggingModel::spaceChanged);
    helperEngine->sceneModel()->setSpace(spaceB);
    EXPECT_EQ(sceneNames(*helperEngine), QStringList{"Scene 3"});
    helperEngine->sceneModel()->setSpace(spaceB);
    EXPECT_EQ(spaceChanged.count(), 1);
    // A space without scenes lists none; the helper stays available.
    helperEngine->sceneModel()->setSpace(spaceEmpty);
    EXPECT_TRUE(sceneNames(*helperEngine).isEmpty());
    EXPECT_TRUE(helperEngine->isValid());
    EXPECT_FALSE(helperEngine->sceneModel()->indexForScene(scene1).isValid());
    helperEngine->sceneModel()->setSpace(Archive::INVALID_OBJECT);
    EXPECT_TRUE(helperEngine->sceneModel()->indexForScene(scene1).isValid());
    EXPECT_FALSE(helperEngine->sceneModel()->indexForScene(offScene).isValid());
}

TEST_F(SceneTaggingEngineTest, AProjectOfOffScenesOnlyHasNothingToTag)
{
    commit([this] {
        for (const Archive::ObjectId scene : {scene1, scene2, scene3})
            Archive::removeObject(48, Archive::ConstObjectPtr<Scene>::findCurrent(scene));
    });
    const auto helperEngine = open(-1);
    EXPECT_FALSE(helperEngine->hasScenes());
    EXPECT_TRUE(helperEngine->hasTags());
    EXPECT_FALSE(helperEngine->isValid());
}

TEST_F(SceneTaggingEngineTest, SpaceChoiceEndsWithAll)
{
    SceneTaggingSpaceModel spaces(engineSpaceModel(*engine));
    QAbstractItemModelTester spaceTester(&spaces,
                                         QAbstractItemModelTester::FailureReportingMode::Fatal);
    const int rows = spaces.rowCount();
    ASSERT_EQ(rows, engineSpaceModel(*engine)->rowCount() + 1);
    const QModelIndex all = spaces.index(rows - 1, 0);
    EXPECT_EQ(all.data().toString(), QString("All"));
    EXPECT_EQ(all.data(Qt::UserRole + 1).toUInt(), Archive::INVALID_OBJECT);
    EXPECT_EQ(spaces.index(0, 0).data(Qt::UserRole + 1).toUInt(),
              engineSpaceModel(*engine)->index(0, 0).data(Qt::UserRole + 1).toUInt());
}

TEST_F(SceneTaggingEngineTest, TagEditsFromOutsideReachCardsAndGrid)
{
    setSceneTags(scene1, {calm});
    const auto helperEngine = open(-1);
    Tagging::DisplayDataCache* cache = helperEngine->cache();
    cache->setObjectSelected(scene1, true);
    cache->setObjectSelected(scene2, true);
    EXPECT_EQ(cache->tagCheckState(calm), Qt::PartiallyChecked);

    bitvector scenes(Archive::arrayIdLimit(48));
    scenes.set(scene2);
    auto command = std::make_unique<ToggleTagCommand>(48, scenes, calm);
    ASSERT_TRUE(engineUndoManager(*engine)->push(command));
    QCoreApplication::processEvents();
    engine->afterArchiveEdit();
    EXPECT_EQ(cache->tagCheckState(calm), Qt::Checked);
    const QModelIndex card = helperEngine->sceneModel()->indexForScene(scene2);
    EXPECT_EQ(card.data(TaggingProxyModel::TagNamesRole).toString(), QString("Calm"));

    engineUndoManager(*engine)->activeStack()->undo();
    QCoreApplication::processEvents();
    engine->afterArchiveEdit();
    EXPECT_EQ(cache->tagCheckState(calm), Qt::PartiallyChecked);
    EXPECT_EQ(card.data(TaggingProxyModel::TagNamesRole).toString(), QString());
}

} // namespace
