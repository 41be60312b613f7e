// Static scenes with folders, numbers, playback groups, trigger references and custom
// properties: creation, deletion and restore against a snapshot of everything they touch.
#include "folder_members_project.h"

#include "operations/static_scene_folder_operations.h"

#include "appengine/usage_tracker.h"

#include "model/custom_properties.h"
#include "model/trigger.h"
#include "model/trigger_action.h"
#include "model/trigger_condition.h"

namespace {

using namespace OperationsTest;
using PendaxOperations::ActionSceneTarget;
using PendaxOperations::StaticSceneUndoData;

class StaticSceneFolderTest : public FolderMembersTest
{
protected:
    void SetUp() override
    {
        FolderMembersTest::SetUp();
        edit([] {
            Archive::ObjectId id = CustomProperties::singletonId;
            Archive::addObject(0, id, Archive::ObjectPtr<CustomProperties>::create());
        });
    }

    StaticSceneUndoData create(const QString& name, std::uint32_t folder = 2,
                               std::int32_t position = -1)
    {
        StaticSceneUndoData record;
        record.folderId = folder;
        record.folderPosition = position;
        edit([&] { PendaxOperations::createNamedStaticScene(name, record); });
        return record;
    }
    Archive::ConstObjectPtr<StaticScene> scene(Archive::ObjectId id)
    {
        return Archive::ConstObjectPtr<StaticScene>::findCurrent(id);
    }
    std::int32_t sceneFeatureUses()
    {
        const auto record = currentUsageRecord<GuiFeatureUsage>(GuiFeatureUsage::recordId);
        const auto found = record->usedCounts.find(6);
        return found == record->usedCounts.end() ? 0 : found->second;
    }
    std::set<std::uint32_t> usersOf(std::uint32_t kind, std::uint32_t id, std::uint32_t userKind)
    {
        return UsageTracker::getReferences(kind, id, userKind);
    }

    // A trigger, a condition and an action targeting the scene, with their references.
    void targetScene(std::uint32_t sceneId, std::uint16_t actionValue)
    {
        edit([&] {
            auto trigger = Archive::ObjectPtr<Trigger>::create();
            trigger->data().setType(TRIGGER_SCENE_STARTED);
            trigger->data().scene = sceneId;
            Archive::addObject(16, triggerId, trigger);
            auto condition = Archive::ObjectPtr<TriggerCondition>::create();
            condition->data().setType(CONDITION_SCENE_ONSTAGE);
            condition->data().scene = sceneId;
            Archive::addObject(17, conditionId, condition);
            auto action = Archive::ObjectPtr<TriggerAction>::create();
            action->data().setType(ACTION_START_SCENE);
            action->data().target = sceneId;
            action->data().targetVariable = actionValue;
            Archive::addObject(18, actionId, action);
            UsageTracker::addReference(6, sceneId, 16, triggerId);
            UsageTracker::addReference(6, sceneId, 17, conditionId);
            UsageTracker::addReference(6, sceneId, 18, actionId);
        });
    }

    // What a delete and restore must give back.
    struct Snapshot
    {
        UserObjectId userId;
        std::uint32_t playbackGroup;
        std::vector<Archive::ObjectTag> folderItems;
        std::uint32_t folder;
        std::uint32_t triggerScene;
        std::uint32_t conditionScene;
        ActionSceneTarget actionTarget;
        std::set<std::uint32_t> triggerUsers, conditionUsers, actionUsers, groupUsers;
        bool numberFree;
        std::int32_t featureUses;
        CustomProperties::NamedValues properties;

        bool operator==(const Snapshot& o) const
        {
            return userId == o.userId && playbackGroup == o.playbackGroup &&
                   folderItems == o.folderItems && folder == o.folder &&
                   triggerScene == o.triggerScene && conditionScene == o.conditionScene &&
                   actionTarget == o.actionTarget && triggerUsers == o.triggerUsers &&
                   conditionUsers == o.conditionUsers && actionUsers == o.actionUsers &&
                   groupUsers == o.groupUsers && numberFree == o.numberFree &&
                   featureUses == o.featureUses && properties == o.properties;
        }
    };
    Snapshot snapshot(std::uint32_t sceneId, std::uint32_t number)
    {
        Snapshot s;
        const auto found = scene(sceneId);
        s.userId = found ? found->userObjectId() : UserObjectId();
        s.playbackGroup = found ? found->secondNumber() : 0;
        s.folderItems = itemsOf(2);
        s.folder = UsageTracker::getStaticSceneFolder(sceneId);
        s.triggerScene = Archive::ConstObjectPtr<Trigger>::findCurrent(triggerId)->data().scene;
        s.conditionScene =
            Archive::ConstObjectPtr<TriggerCondition>::findCurrent(conditionId)->data().scene;
        const auto action = Archive::ConstObjectPtr<TriggerAction>::findCurrent(actionId);
        s.actionTarget = {action->data().target, action->data().targetVariable};
        s.triggerUsers = usersOf(6, sceneId, 16);
        s.conditionUsers = usersOf(6, sceneId, 17);
        s.actionUsers = usersOf(6, sceneId, 18);
        s.groupUsers = usersOf(54, 3, 6);
        s.numberFree = UsageTracker::isIdFree(6, number);
        s.featureUses = sceneFeatureUses();
        s.properties =
            Archive::ConstObjectPtr<CustomProperties>::findCurrent(CustomProperties::singletonId)
                ->valuesOf(6, sceneId);
        return s;
    }

    Archive::ObjectId triggerId = Archive::INVALID_OBJECT;
    Archive::ObjectId conditionId = Archive::INVALID_OBJECT;
    Archive::ObjectId actionId = Archive::INVALID_OBJECT;
};

TEST_F(StaticSceneFolderTest, CreationNumbersFilesAndCountsTheScene)
{
    const StaticSceneUndoData first = create(QStringLiteral("First"));
    const StaticSceneUndoData second = create(QString());
    const StaticSceneUndoData third = create(QStringLiteral("Third"), 2, 0);
    EXPECT_EQ(scene(first.sceneId)->userObjectId(), UserObjectId(1, QStringLiteral("First")));
    EXPECT_EQ(scene(second.sceneId)->userObjectId().number(), 2u);
    EXPECT_TRUE(scene(second.sceneId)->getUserName().isEmpty());
    EXPECT_FALSE(UsageTracker::isIdFree(6, 3));
    EXPECT_EQ(third.folderPosition, 0);
    EXPECT_EQ(itemsOf(2), (std::vector<Archive::ObjectTag>{memberKey(6, third.sceneId),
                                                           memberKey(6, first.sceneId),
                                                           memberKey(6, second.sceneId)}));
    EXPECT_EQ(UsageTracker::getStaticSceneFolder(third.sceneId), 2u);
    EXPECT_EQ(sceneFeatureUses(), 3);
    EXPECT_EQ(scene(first.sceneId)->look().getFadeTime(), 0);
}

TEST_F(StaticSceneFolderTest, DeleteClearsEveryTargetAndRestoreGivesEverythingBack)
{
    create(QStringLiteral("Before"));
    StaticSceneUndoData made = create(QStringLiteral("Target"));
    create(QStringLiteral("After"));
    const std::uint32_t id = made.sceneId;
    edit([&] {
        Archive::ObjectPtr<StaticScene>::edit(id)->setSecondNumber(3);
        UsageTracker::addReference(54, 3, 6, id);
        auto properties = Archive::ObjectPtr<CustomProperties>::edit(CustomProperties::singletonId);
        properties->addProperty(6, QStringLiteral("Note"));
        properties->setValue(6, id, QStringLiteral("Note"), QStringLiteral("hello"));
    });
    targetScene(id, 0x1234);
    const std::uint32_t number = scene(id)->userObjectId().number();
    const Snapshot before = snapshot(id, number);

    StaticSceneUndoData record(id);
    EXPECT_EQ(record.folderId, 2u);
    edit([&] {
        auto properties = Archive::ObjectPtr<CustomProperties>::edit(CustomProperties::singletonId);
        PendaxOperations::deleteStaticScene(record, properties.get());
    });
    EXPECT_FALSE(scene(id));
    EXPECT_EQ(record.folderPosition, 1);
    EXPECT_TRUE(UsageTracker::isIdFree(6, number));
    EXPECT_TRUE(usersOf(54, 3, 6).empty());
    EXPECT_EQ(UsageTracker::getStaticSceneFolder(id), Archive::INVALID_OBJECT);
    EXPECT_EQ(Archive::ConstObjectPtr<Trigger>::findCurrent(triggerId)->data().scene,
              Archive::INVALID_OBJECT);
    EXPECT_EQ(Archive::ConstObjectPtr<TriggerCondition>::findCurrent(conditionId)->data().scene,
              Archive::INVALID_OBJECT);
    const auto action = Archive::ConstObjectPtr<TriggerAction>::findCurrent(actionId);
    EXPECT_EQ(action->data().target, Archive::INVALID_OBJECT);
    EXPECT_EQ(action->data().targetVariable, 0xFFFF);
    EXPECT_TRUE(usersOf(6, id, 16).empty());
    EXPECT_EQ(usersOf(6, Archive::INVALID_OBJECT, 18), std::set<std::uint32_t>());
    EXPECT_EQ(record.triggerTargets, (std::map<std::uint32_t, std::uint32_t>{{triggerId, id}}));
    EXPECT_EQ(record.actionTargets.at(actionId), (ActionSceneTarget{id, 0x1234}));
    EXPECT_EQ(record.customProperties,
              (CustomProperties::NamedValues{{QStringLiteral("Note"), QStringLiteral("hello")}}));
    EXPECT_EQ(sceneFeatureUses(), 2);

    edit([&] {
        auto properties = Archive::ObjectPtr<CustomProperties>::edit(CustomProperties::singletonId);
        PendaxOperations::restoreStaticScene(record, properties.get());
    });
    EXPECT_EQ(snapshot(id, number), before);
    EXPECT_FALSE(record.scene);
    EXPECT_EQ(record.actionTargets.at(actionId), ActionSceneTarget());

    // The same record deletes the scene again.
    edit([&] { PendaxOperations::deleteStaticScene(record); });
    EXPECT_FALSE(scene(id));
    EXPECT_EQ(Archive::ConstObjectPtr<Trigger>::findCurrent(triggerId)->data().scene,
              Archive::INVALID_OBJECT);
    edit([&] { PendaxOperations::restoreStaticScene(record); });
    EXPECT_EQ(snapshot(id, number), before);
}

TEST_F(StaticSceneFolderTest, CustomPropertiesMoveOnlyWithAnObject)
{
    const StaticSceneUndoData made = create(QStringLiteral("Scene"));
    edit([&] {
        auto properties = Archive::ObjectPtr<CustomProperties>::edit(CustomProperties::singletonId);
        properties->addProperty(6, QStringLiteral("Note"));
        properties->setValue(6, made.sceneId, QStringLiteral("Note"), QStringLiteral("kept"));
    });
    StaticSceneUndoData record(made.sceneId);
    edit([&] { PendaxOperations::deleteStaticScene(record); });
    EXPECT_TRUE(record.customProperties.empty());
    EXPECT_EQ(Archive::ConstObjectPtr<CustomProperties>::findCurrent(CustomProperties::singletonId)
                  ->value(6, made.sceneId, QStringLiteral("Note")),
              QStringLiteral("kept"));
    edit([&] { PendaxOperations::restoreStaticScene(record); });
    EXPECT_TRUE(scene(made.sceneId));
}

TEST_F(StaticSceneFolderTest, ASceneWithoutPlaybackGroupOrFolderEntry)
{
    const StaticSceneUndoData made = create(QStringLiteral("Scene"));
    const StaticSceneUndoData other = create(QStringLiteral("Other"));
    edit([&] {
        UsageTracker::addReference(54, 3, 6, other.sceneId);
        Archive::ObjectPtr<ObjectFolder>::edit(2)->removeItem(memberKey(6, made.sceneId));
    });
    StaticSceneUndoData record(made.sceneId);
    edit([&] { PendaxOperations::deleteStaticScene(record); });
    EXPECT_EQ(record.folderPosition, -1);
    EXPECT_EQ(usersOf(54, 3, 6), std::set<std::uint32_t>{other.sceneId});
    EXPECT_TRUE(record.triggerTargets.empty());
    edit([&] { PendaxOperations::restoreStaticScene(record); });
    EXPECT_EQ(itemsOf(2), (std::vector<Archive::ObjectTag>{memberKey(6, other.sceneId),
                                                           memberKey(6, made.sceneId)}));
}

TEST_F(StaticSceneFolderTest, ANumberGoesBackToThePoolAndIsClaimedAgainOnRestore)
{
    create(QStringLiteral("One"));
    const StaticSceneUndoData two = create(QStringLiteral("Two"));
    StaticSceneUndoData record(two.sceneId);
    edit([&] { PendaxOperations::deleteStaticScene(record); });
    EXPECT_TRUE(UsageTracker::isIdFree(6, 2));
    EXPECT_FALSE(UsageTracker::isIdFree(6, 1));
    edit([&] { PendaxOperations::restoreStaticScene(record); });
    EXPECT_FALSE(UsageTracker::isIdFree(6, 2));
    EXPECT_EQ(scene(two.sceneId)->userObjectId().number(), 2u);
    const StaticSceneUndoData three = create(QStringLiteral("Three"));
    EXPECT_EQ(scene(three.sceneId)->userObjectId().number(), 3u);
}

TEST_F(StaticSceneFolderTest, SwapsRestoreOnTheSecondCall)
{
    const StaticSceneUndoData a = create(QStringLiteral("A"));
    const StaticSceneUndoData b = create(QStringLiteral("B"));
    targetScene(a.sceneId, 7);
    std::map<std::uint32_t, ActionSceneTarget> actions{{actionId, {b.sceneId, 9}}};
    edit([&] { PendaxOperations::swapActionSceneTargets(6, actions); });
    auto action = Archive::ConstObjectPtr<TriggerAction>::findCurrent(actionId);
    EXPECT_EQ(action->data().target, b.sceneId);
    EXPECT_EQ(action->data().targetVariable, 9);
    EXPECT_EQ(usersOf(6, b.sceneId, 18), std::set<std::uint32_t>{actionId});
    EXPECT_TRUE(usersOf(6, a.sceneId, 18).empty());
    edit([&] { PendaxOperations::swapActionSceneTargets(6, actions); });
    action = Archive::ConstObjectPtr<TriggerAction>::findCurrent(actionId);
    EXPECT_EQ(action->data().target, a.sceneId);
    EXPECT_EQ(action->data().targetVariable, 7);
    EXPECT_EQ(usersOf(6, a.sceneId, 18), std::set<std::uint32_t>{actionId});
    std::map<std::uint32_t, std::uint32_t> triggers{{triggerId, b.sceneId}};
    edit([&] { PendaxOperations::swapTriggerSceneTargets(6, triggers); });
    EXPECT_EQ(usersOf(6, b.sceneId, 16), std::set<std::uint32_t>{triggerId});
    EXPECT_EQ(triggers.at(triggerId), a.sceneId);
}

} // namespace
