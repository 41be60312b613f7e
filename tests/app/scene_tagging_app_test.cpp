// Scene tagging as a person does it in the running application: on the Control tab "Tag
// Scenes..." opens the helper, two scenes are ctrl-clicked, a tag is clicked and "Commit"
// pressed; both scenes carry the tag and the project's undo stack grew by exactly one step.
#include "app/tovik_app.h"
#include "app_run.h"

#include "helpers/helper_launch_actions_service.h"
#include "helpers/scene_tagging/scene_tagging_helper.h"
#include "helpers/scene_tagging/scene_tagging_helper_engine.h"
#include "helpers/scene_tagging/scene_tagging_model.h"
#include "helpers/scene_tagging/scene_tagging_page.h"
#include "helpers/scene_tagging/scene_tagging_widget.h"
#include "helpers/scene_tagging/tagging_edit_view.h"

#include "models/item_model_engine_services.h"
#include "models/tags/engine_tag_model.h"
#include "widgets/card_button.h"
#include "widgets/control_context_widget.h"
#include "widgets/tovik_gui.h"
#include "zelkor_core/app/archive_project.h"

#include "commands/operations/tag_set_operations.h"
#include "commands/tovik_undo_manager.h"
#include "commands/undo_engine_services.h"

#include "appengine/engine_service_factories.h"
#include "appengine/selection_engine_services.h"
#include "appengine/tovik_app_engine.h"

#include "model/programming/scene.h"
#include "model/space.h"
#include "model/tag_set.h"

#include "archive/edit_transaction.h"
#include "archive/object_access.h"
#include "archive/object_iterator.h"

#include <QApplication>
#include <QListView>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QUndoStack>

#include <gtest/gtest.h>

namespace {

bool taggingProjectShown(const AppRun& run)
{
    return run.app->engine() && run.app->engine()->hasActiveProject() && run.app->project() &&
           run.app->mainWindow() && run.app->mainWindow()->isVisible() &&
           run.app->objectTransponderCount() > 0;
}

// The helper may be shown inside the main window, so every widget is looked at.
SceneTaggingHelper* visibleHelper()
{
    for (QWidget* widget : QApplication::allWidgets())
        if (auto* helper = qobject_cast<SceneTaggingHelper*>(widget))
            if (helper->isVisible())
                return helper;
    return nullptr;
}

TEST(AppSceneTagging, TagTwoScenesAndCommitAsOneStep)
{
    registerSelectionEngineServices();
    registerUndoEngineServices();
    registerItemModelEngineServices();
    registerTagEngineServices();
    registerHelperLaunchActionsService();
    {
        AppRun run({});
        ASSERT_TRUE(run.waitForLaunch());
        ASSERT_TRUE(run.app->newProject());
        ASSERT_TRUE(AppRun::waitUntil([&] { return taggingProjectShown(run); }));
        TovikAppEngine& engine = *run.app->engine();
        const int dbId = run.app->project()->databaseId();
        std::vector<Archive::ObjectId> scenes;
        Archive::ObjectId tagSet = Archive::INVALID_OBJECT;
        {
            Archive::EditTransaction transaction(dbId);
            tagSet = TovikOperations::createTagSet(TagSet::Type::Custom, *engine.flavour());
            auto spaces = Archive::ObjectIterator<Space>::withPendingEdits(dbId);
            const Archive::ObjectId space = spaces.next() ? spaces.id() : Archive::INVALID_OBJECT;
            for (int number = 1; number <= 2; ++number) {
                auto scene = Archive::ObjectPtr<Scene>::create();
                scene->setLocation(SpaceLocation(space, QPointF(10 * number, 10)));
                scene->setUserName(QStringLiteral("Scene %1").arg(number));
                Archive::ObjectId id = Archive::INVALID_OBJECT;
                Archive::addObject(48, id, scene, dbId);
                scenes.push_back(id);
            }
            transaction.commit();
        }
        ASSERT_NE(tagSet, Archive::INVALID_OBJECT);
        const Archive::ObjectId tag =
            Archive::ConstObjectPtr<TagSet>::find(tagSet, dbId)->tagIds().front();
        QUndoStack* projectStack = engineUndoManager(engine)->activeStack();
        const int stepsBefore = projectStack->count();

        auto* control = run.app->mainWindow()->findChild<ControlContextWidget*>();
        ASSERT_NE(control, nullptr);
        CardButton* tagScenes = control->tagScenesButton();
        ASSERT_NE(tagScenes, nullptr);

        // The helper runs modally: a watch acts in it as a person would.
        bool acted = false;
        QTimer watch;
        watch.setInterval(20);
        QObject::connect(&watch, &QTimer::timeout, [&] {
            SceneTaggingHelper* helper = visibleHelper();
            if (!helper || acted)
                return;
            acted = true;
            watch.stop();
            auto* page =
                static_cast<SceneTaggingPage*>(helper->page(SceneTaggingHelper::taggingPageId));
            if (!page) {
                helper->reject();
                return;
            }
            QListView* list = helper->findChild<QListView*>(QStringLiteral("sceneView"));
            auto* grid = helper->findChild<TagsView*>(QStringLiteral("tagsView"));
            helper->helperEngine().sceneModel()->setSpace(Archive::INVALID_OBJECT);
            for (const Archive::ObjectId scene : scenes) {
                const QModelIndex index = helper->helperEngine().sceneModel()->indexForScene(scene);
                QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::ControlModifier,
                                  list->visualRect(index).center());
            }
            const QAbstractItemModel* tags = grid->model();
            QModelIndex tagIndex;
            for (int row = 0; row < tags->rowCount() && !tagIndex.isValid(); ++row)
                for (int child = 0; child < tags->rowCount(tags->index(row, 0)); ++child) {
                    const QModelIndex index = tags->index(child, 0, tags->index(row, 0));
                    if (index.data(Qt::UserRole).toUInt() == tag)
                        tagIndex = index;
                }
            if (tagIndex.isValid())
                QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                                  grid->visualRect(tagIndex).center());
            QTest::mouseClick(helper->finishButton(), Qt::LeftButton);
            if (helper->isVisible())
                helper->reject();
        });
        watch.start();
        ASSERT_TRUE(AppRun::waitUntil([&] { return tagScenes->isEnabled(); }, 10000))
            << "action " << (tagScenes->defaultAction() ? "set" : "missing");
        QTest::mouseClick(tagScenes, Qt::LeftButton);
        ASSERT_TRUE(AppRun::waitUntil([&] { return acted && !visibleHelper(); }, 20000));
        for (const Archive::ObjectId scene : scenes)
            EXPECT_TRUE(Archive::ConstObjectPtr<Scene>::find(scene, dbId)->hasTag(tag));
        EXPECT_EQ(engineUndoManager(engine)->activeStack()->count(), stepsBefore + 1);
    }
    EngineServiceFactories::clearAll();
}

} // namespace
