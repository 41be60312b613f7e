// Trigger objects through the program's own save and open: a project holding one trigger, one
// condition and one action of every type, a trigger script and a plan item mask state is saved,
// opened again, and every object comes back with the same stored form.
#include "app_run.h"

#include "support/trigger_samples.h"

#include "model/plan_item_mask_state.h"
#include "model/trigger_script.h"

#include "zelkor_core/app/archive_project.h"

#include "archive/edit_transaction.h"
#include "archive/object_access.h"
#include "archive/object_ptr.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>
#include <utility>

namespace {

using namespace TriggerSamples;

// (typed array, object id) -> the object's stored form.
using StoredForms = std::map<std::pair<Archive::ArrayId, Archive::ObjectId>, QByteArray>;

QByteArray storedForm(const Archive::ObjectBase& object)
{
    return StreamBytes::writeBytes([&](OutStream& out) { object.streamOut(out); });
}

template <class T> void addEach(int dbId, std::shared_ptr<T> object, StoredForms& forms)
{
    Archive::ObjectId id = -1;
    const QByteArray form = storedForm(*object);
    Archive::addObject(getArrayIdForType<T>(), id, Archive::ObjectPtr<T>(std::move(object)), dbId);
    forms[{getArrayIdForType<T>(), id}] = form;
}

// One object of every type; the triggers stay disabled, so that an opened project runs none.
StoredForms addTriggerObjects(int dbId)
{
    StoredForms forms;
    Archive::EditTransaction transaction(dbId);
    for (std::int32_t type = 0; type <= TRIGGER_NUM_TYPES; ++type) {
        auto trigger = std::make_shared<Trigger>(sampleTrigger(type));
        trigger->setEnabled(false);
        trigger->setComment(QStringLiteral("type %1").arg(type));
        addEach(dbId, trigger, forms);
    }
    for (std::int32_t type = 0; type <= CONDITION_NUM_TYPES; ++type) {
        auto condition = std::make_shared<TriggerCondition>();
        condition->data().setType(type);
        fillConditionParameters(condition->data());
        addEach(dbId, condition, forms);
    }
    for (std::int32_t type = 0; type <= ACTION_NUM_TYPES; ++type) {
        if (type == ACTION_LEGACY_CONTENT_TARGET)
            continue;
        auto action = std::make_shared<TriggerAction>();
        action->data().setType(type);
        fillActionParameters(action->data());
        if (TriggerAction::isDaliAction(type) && type != ACTION_DALI2_SET_FEEDBACK)
            action->setController(-5);
        addEach(dbId, action, forms);
    }
    auto script = std::make_shared<TriggerScript>();
    script->setUserObjectId(UserObjectId(3, QStringLiteral("Dusk")));
    script->setSource(QStringLiteral("return 1"));
    addEach(dbId, script, forms);
    auto mask = std::make_shared<PlanItemMaskState>();
    mask->setHiddenKinds({2, 9});
    addEach(dbId, mask, forms);
    transaction.commit();
    return forms;
}

} // namespace

TEST(TriggerObjectsApp, EveryTypeComesBackFromTheSavedProject)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("Triggers.tsproj"));
    StoredForms forms;
    {
        AppRun run({});
        ASSERT_TRUE(run.waitForLaunch());
        ASSERT_TRUE(run.app->newProject());
        forms = addTriggerObjects(run.app->project()->databaseId());
        run.ui->savePath = path;
        ASSERT_TRUE(run.app->saveProject());
        ASSERT_TRUE(run.app->closeCurrentProject());
    }
    ASSERT_EQ(forms.size(), std::size_t(43 + 24 + 57 + 2));
    AppRun again({path});
    ASSERT_TRUE(AppRun::waitUntil([&] { return again.projectActive(); }));
    const int dbId = again.app->project()->databaseId();
    for (const auto& [key, form] : forms) {
        SCOPED_TRACE(testing::Message() << "array " << key.first << " id " << key.second);
        const Archive::ConstObjectPtr<Archive::ObjectBase> object =
            Archive::findCurrentObject(key.first, key.second, dbId);
        ASSERT_TRUE(object);
        EXPECT_EQ(storedForm(*object), form);
    }
}
