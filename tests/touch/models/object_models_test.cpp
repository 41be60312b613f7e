#include "sends_recording_comms.h"

#include "touch/models/group_object_model.h"
#include "touch/models/id_list_meta_type.h"
#include "touch/models/scene_object_model.h"
#include "touch/models/space_object_model.h"

#include <QAbstractItemModelTester>
#include <QSequentialIterable>
#include <QSignalSpy>

#include <gtest/gtest.h>

using Tester = QAbstractItemModelTester;

namespace {

Touch::SpaceEntry numbered(int userNumber)
{
    Touch::SpaceEntry entry;
    entry.userNumber = userNumber;
    entry.name = QString("S%1").arg(userNumber);
    return entry;
}

Touch::GroupEntry groupNumbered(int userNumber)
{
    return {userNumber, QString("G%1").arg(userNumber), 0xFF0000};
}

QStringList names(const QAbstractItemModel& model, int role)
{
    QStringList out;
    for (int row = 0; row < model.rowCount(); ++row)
        out << model.index(row, 0).data(role).toString();
    return out;
}

} // namespace

TEST(TouchSpaceObjectModel, RowsFollowUserNumbersAndDuplicatesAreDropped)
{
    Touch::SpaceObjectModel model;
    Tester tester(&model, Tester::FailureReportingMode::Fatal);
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    model.addSpace(1, numbered(30), Touch::noId, {});
    model.addSpace(2, numbered(10), 1, {});
    model.addSpace(3, numbered(20), 1, {});
    model.addSpace(3, numbered(40), 1, {}); // id taken
    model.addSpace(4, numbered(10), 1, {}); // user number taken
    EXPECT_EQ(names(model, Qt::DisplayRole), QStringList({"S10", "S20", "S30"}));
    EXPECT_EQ(names(model, Touch::SpaceObjectModel::NameRole), names(model, Qt::DisplayRole));
    ASSERT_EQ(inserted.count(), 3);
    EXPECT_EQ(inserted.at(1).at(1).toInt(), 0);
    EXPECT_EQ(inserted.at(2).at(1).toInt(), 1);

    EXPECT_FALSE(model.data(model.index(3, 0), Qt::DisplayRole).isValid());
    EXPECT_FALSE(model.data(model.index(-1, 0), Qt::DisplayRole).isValid());
    EXPECT_FALSE(model.index(0, 0).data(269).isValid());
    EXPECT_EQ(model.index(0, 0).data(Touch::SpaceObjectModel::SpaceIdRole).toUInt(), 2u);
    EXPECT_EQ(model.space(2)->parentSpace(), 1);
    EXPECT_EQ(model.getSpaceObject(2).value<Touch::Space*>(), model.space(2).get());
    EXPECT_FALSE(model.getSpaceObject(9).isValid());
    EXPECT_TRUE(model.spaceName(9).isEmpty());
    EXPECT_FALSE(model.spaceColour(9).isValid());

    model.clear();
    EXPECT_EQ(model.rowCount(), 0);
}

TEST(TouchSpaceObjectModel, IdListsReadAsSequences)
{
    Touch::SpaceObjectModel model;
    Touch::SpaceEntry entry = numbered(1);
    entry.childSpaces = {8, 5};
    model.addSpace(1, entry, Touch::noId, {});
    const QVariant children = model.index(0, 0).data(Touch::SpaceObjectModel::ChildSpacesRole);
    ASSERT_TRUE(children.canConvert<QVariantList>());
    EXPECT_EQ(children.value<QVariantList>(), QVariantList({5, 8}));
    EXPECT_EQ(QMetaType::type("std::vector<int>"), qMetaTypeId<std::vector<int>>());
}

TEST(TouchSpaceObjectModel, HighestSpaceId)
{
    Touch::SpaceObjectModel model;
    EXPECT_EQ(model.highestSpaceId(), 0xFFFFFFFFu);
    for (Touch::SpaceId id : {3u, 17u, 5u})
        model.addSpace(id, numbered(int(id)), Touch::noId, {});
    EXPECT_EQ(model.highestSpaceId(), 17u);
}

TEST(TouchSpaceObjectModel, ReportsReachTheirSpaceOnly)
{
    Touch::SpaceObjectModel model;
    auto comms = std::make_shared<SendsRecordingComms>();
    model.setCommsInterface(comms);
    model.addSpace(6, numbered(1), Touch::noId, {});
    auto space = model.space(6);
    emit comms->spaceIntensityMasterChanged(6, 0.4);
    emit comms->spaceIntensityOverrideChanged(6, 0.7);
    emit comms->spaceColourOverrideChanged(6, 0.5, Qt::red);
    emit comms->spaceColourTemperatureOverrideChanged(6, 0.5, 0.2);
    emit comms->spaceIntensityOverrideChanged(99, 0.1);
    EXPECT_DOUBLE_EQ(space->intensityMaster().level().value(), 0.4);
    EXPECT_DOUBLE_EQ(space->intensityOverride().level().value(), 0.7);
    EXPECT_EQ(space->colourOverride().colour().value(), QColor(Qt::red));
    EXPECT_DOUBLE_EQ(space->colourTemperatureOverride().colourTemperature().value(), 0.2);
    EXPECT_TRUE(comms->sent.isEmpty());

    emit comms->spaceOverridesInvalidated(6);
    EXPECT_DOUBLE_EQ(space->intensityMaster().level().value(), 0.4);
    EXPECT_DOUBLE_EQ(space->intensityOverride().level().value(), -1.0);
    EXPECT_FALSE(space->colourOverride().colour().value().isValid());

    // A new interface reaches only the spaces added after it.
    auto second = std::make_shared<SendsRecordingComms>();
    model.setCommsInterface(second);
    emit comms->spaceIntensityOverrideChanged(6, 0.3);
    EXPECT_DOUBLE_EQ(space->intensityOverride().level().value(), -1.0);
    space->intensityOverride().level().setValue(0.9);
    EXPECT_EQ(comms->sent, QStringList({"space 6 intensity 0.9"}));
    EXPECT_TRUE(second->sent.isEmpty());

    model.resetRemoteValues();
    EXPECT_DOUBLE_EQ(space->intensityMaster().level().value(), 1.0);
}

TEST(TouchGroupObjectModel, RowsFollowUserNumbersAndTheFirstSpaceWins)
{
    Touch::GroupObjectModel model;
    Tester tester(&model, Tester::FailureReportingMode::Fatal);
    model.addGroup(1, groupNumbered(5), 4, {});
    model.addGroup(2, groupNumbered(2), 4, {});
    model.addGroup(3, groupNumbered(9), 4, {});
    model.addGroup(3, groupNumbered(9), 8, {});
    EXPECT_EQ(names(model, Touch::GroupObjectModel::NameRole), QStringList({"G2", "G5", "G9"}));
    EXPECT_EQ(model.getGroup(3)->parentSpace(), 4);
    EXPECT_FALSE(model.index(0, 0).data(264).isValid());
    EXPECT_EQ(model.index(0, 0).data(Touch::GroupObjectModel::ColourRole).value<QColor>(),
              QColor(Qt::red));
    EXPECT_EQ(model.getGroup(7), nullptr);
}

TEST(TouchGroupObjectModel, InvalidatingASpaceResetsOnlyItsGroups)
{
    Touch::GroupObjectModel model;
    auto comms = std::make_shared<SendsRecordingComms>();
    model.setCommsInterface(comms);
    model.addGroup(1, groupNumbered(1), 4, {});
    model.addGroup(2, groupNumbered(2), 5, {});
    for (Touch::GroupId id : {1u, 2u, 77u})
        emit comms->groupIntensityOverrideChanged(id, 0.5);
    emit comms->groupColourOverrideChanged(1, 0.3, Qt::blue);
    emit comms->spaceOverridesInvalidated(4);
    EXPECT_DOUBLE_EQ(model.getGroup(1)->intensityOverride().level().value(), -1.0);
    EXPECT_DOUBLE_EQ(model.getGroup(1)->colourOverride().intensity().value(), -1.0);
    EXPECT_DOUBLE_EQ(model.getGroup(2)->intensityOverride().level().value(), 0.5);
    EXPECT_TRUE(comms->sent.isEmpty());
}

TEST(TouchSceneObjectModel, RowsKeepTheirOrderAndTheFirstIdWins)
{
    Touch::SceneObjectModel model;
    Tester tester(&model, Tester::FailureReportingMode::Fatal);
    model.addScene(7, {1, "Seven"}, 2);
    model.addScene(3, {2, "Three"}, 2);
    model.addScene(5, {3, "Five"}, 4);
    model.addScene(7, {4, "Second seven"}, 9);
    EXPECT_EQ(names(model, Touch::SceneObjectModel::NameRole),
              QStringList({"Seven", "Three", "Five", "Second seven"}));
    EXPECT_EQ(model.sceneName(7), "Seven");
    EXPECT_EQ(model.sceneSpaceId(7), 2u);
    EXPECT_EQ(model.sceneSpaceId(42), 0xFFFFFFFFu);
    EXPECT_TRUE(model.sceneName(42).isEmpty());
    EXPECT_FALSE(model.index(0, 0).data(Qt::DisplayRole).isValid());
    EXPECT_EQ(model.index(2, 0).data(Touch::SceneObjectModel::SpaceIdRole).toUInt(), 4u);

    auto* first = model.index(0, 0).data(Touch::SceneObjectModel::SceneRole).value<Touch::Scene*>();
    auto* second =
        model.index(3, 0).data(Touch::SceneObjectModel::SceneRole).value<Touch::Scene*>();
    ASSERT_TRUE(first && second);
    model.setSceneState(7, Touch::SceneState::Active);
    model.setSceneState(42, Touch::SceneState::Active);
    EXPECT_EQ(first->state(), Touch::SceneState::Active);
    EXPECT_EQ(second->state(), Touch::SceneState::Inactive);

    QSignalSpy activated(&model, &Touch::SceneObjectModel::sceneActivated);
    second->activate();
    ASSERT_EQ(activated.count(), 1);
    EXPECT_EQ(activated.at(0).at(0).value<Touch::SceneId>(), 7u);

    model.resetSceneStates();
    EXPECT_EQ(first->state(), Touch::SceneState::Inactive);
}

TEST(TouchSceneObjectModel, AddScenesIsOneInsertionAfterTheRowsThere)
{
    Touch::SceneObjectModel model;
    Tester tester(&model, Tester::FailureReportingMode::Fatal);
    model.addScene(1, {1, "One"}, 2);
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    model.addScenes({{4, {1, "Four"}, 3}, {6, {2, "Six"}, 3}, {4, {3, "Second four"}, 5}});
    ASSERT_EQ(inserted.count(), 1);
    EXPECT_EQ(inserted.at(0).at(1).toInt(), 1);
    EXPECT_EQ(inserted.at(0).at(2).toInt(), 3);
    EXPECT_EQ(model.sceneName(4), "Four") << "the first scene with an id is the one found";
    EXPECT_EQ(model.sceneSpaceId(6), 3u);
    model.addScenes({});
    EXPECT_EQ(inserted.count(), 1) << "nothing to add announces nothing";

    QSignalSpy activated(&model, &Touch::SceneObjectModel::sceneActivated);
    model.sceneAt(3)->activate();
    ASSERT_EQ(activated.count(), 1);
    EXPECT_EQ(activated.at(0).at(0).value<Touch::SceneId>(), 4u);
}

// A holder may keep a scene after its model is gone: a recall then reaches only the scene.
TEST(TouchSceneObjectModel, SceneOutlivingItsModelStillActivates)
{
    auto model = std::make_unique<Touch::SceneObjectModel>();
    model->addScenes({{9, {1, "Kept"}, 2}});
    const std::shared_ptr<Touch::Scene> kept = model->sceneAt(0);
    model.reset();
    QSignalSpy activated(kept.get(), &Touch::Scene::activated);
    kept->activate();
    EXPECT_EQ(activated.count(), 1);
}

// Scene objects are made when first asked for: what the controller reported before then, and
// lookups between additions, hold as if every scene had been there from the start.
TEST(TouchSceneObjectModel, StatesReportedBeforeASceneIsAskedForReachIt)
{
    Touch::SceneObjectModel model;
    model.addScenes({{7, {1, "Seven"}, 2}, {3, {2, "Three"}, 2}, {7, {3, "Second seven"}, 4}});
    model.setSceneState(7, Touch::SceneState::Active);
    model.setSceneState(3, Touch::SceneState::Active);
    model.resetSceneStates();
    model.setSceneState(7, Touch::SceneState::Active);
    EXPECT_EQ(model.sceneAt(0)->state(), Touch::SceneState::Active);
    EXPECT_EQ(model.sceneAt(1)->state(), Touch::SceneState::Inactive) << "reset before it was made";
    EXPECT_EQ(model.sceneAt(2)->state(), Touch::SceneState::Inactive) << "only the first of an id";
    EXPECT_EQ(model.sceneAt(0), model.sceneAt(0)) << "made once and kept";

    QSignalSpy changed(model.sceneAt(1).get(), &Touch::Scene::stateChanged);
    model.setSceneState(3, Touch::SceneState::Active);
    EXPECT_EQ(changed.count(), 1);

    EXPECT_EQ(model.sceneName(3), "Three");
    model.addScene(5, {4, "Five"}, 9);
    model.addScene(3, {5, "Second three"}, 9);
    model.addScenes({{1, {6, "One"}, 9}});
    EXPECT_EQ(model.sceneSpaceId(5), 9u) << "a scene added after a lookup is found";
    EXPECT_EQ(model.sceneName(3), "Three");
    EXPECT_EQ(model.sceneName(1), "One");
    EXPECT_EQ(model.sceneName(7), "Seven");
}

TEST(TouchSceneObjectModel, SetScenesIsOneReset)
{
    Touch::SceneObjectModel model;
    Tester tester(&model, Tester::FailureReportingMode::Fatal);
    model.addScene(1, {1, "One"}, 2);
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    model.setScenes({{4, {1, "Four"}, 3}, {6, {2, "Six"}, 3}});
    EXPECT_EQ(resets.count(), 1);
    EXPECT_EQ(model.sceneName(6), "Six");
    EXPECT_TRUE(model.sceneName(1).isEmpty());
    model.setScenes({});
    EXPECT_EQ(resets.count(), 2);
    EXPECT_EQ(model.rowCount(), 0);
}
