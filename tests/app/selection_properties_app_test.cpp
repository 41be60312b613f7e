// The space, group and scene pages of the properties panel in the running application: the
// project space selected in the Space context shows its form, a typed name becomes one "Set Space
// Name" step shown as text (cleared, the default name shows again as the placeholder), Ctrl+G
// makes an empty space group of it, a group's "Select fixtures" button selects its
// fixtures, and Backspace on a selected scene's page deletes the scene.
#include "app_run.h"

#include "app/program_services.h"

#include "support/one_element_model.h"

#include "commands/tovik_undo_manager.h"
#include "commands/undo_engine_services.h"

#include "property_models/panels/group_property_widget.h"
#include "property_models/panels/scene_properties_widget.h"

#include "property_models/panels/space_properties_widget.h"
#include "zelkor_widgets/input/natural_time_edit_widget.h"

#include "zelkor_widgets/zelkor_tool_button.h"

#include "widgets/property_model_form_widget.h"
#include "widgets/tovik_gui.h"

#include "appengine/selection_engine_services.h"
#include "appengine/tovik_app_engine.h"
#include "appengine/tovik_context_manager.h"
#include "appengine/tovik_selection_manager.h"
#include "appengine/usage_tracker.h"
#include "appengine/walkthrough/walkthrough_engine_services.h"
#include "appengine/walkthrough/walkthrough_executor.h"

#include "model/fix_or_group_key.h"
#include "model/fixture.h"
#include "model/group.h"
#include "model/programming/scene.h"
#include "model/programming/static_scene.h"
#include "model/space.h"

#include "archive/const_object_ptr.h"
#include "archive/edit_transaction.h"
#include "archive/object_access.h"
#include "zelkor_core/app/archive_project.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QUndoStack>

#include <algorithm>
#include <iterator>

#include <gtest/gtest.h>

namespace {

bool selectionProjectOpen(const AppRun& run)
{
    return run.app->engine() && run.app->engine()->hasActiveProject() && run.app->project() &&
           run.app->objectTransponderCount() > 0 && run.app->mainWindow() &&
           run.app->mainWindow()->isVisible();
}

// The visible form page whose row of the property is a line edit, a button or any editor.
PropertyModelFormWidget* visibleForm(TovikGui& window, int propertyId)
{
    for (QWidget* widget : window.findChildren<QWidget*>())
        if (auto* form = dynamic_cast<PropertyModelFormWidget*>(widget);
            form && form->isVisible() && form->editor(propertyId))
            return form;
    return nullptr;
}

// The visible page of the panel class.
template <class Panel> Panel* visiblePanel(TovikGui& window)
{
    for (Panel* panel : window.findChildren<Panel*>())
        if (panel->isVisible())
            return panel;
    return nullptr;
}

struct SelectionFixtures
{
    std::vector<Archive::ObjectId> fixtures;
    Archive::ObjectId group = Archive::INVALID_OBJECT;
    Archive::ObjectId scene = Archive::INVALID_OBJECT;
};

// Two fixtures, a group of both and a static scene in the project space.
SelectionFixtures addGroupAndScene(int dbId)
{
    SelectionFixtures made;
    Archive::EditTransaction transaction(dbId);
    const Archive::ObjectId modelId = addOneElementModel(300, dbId);
    auto group = Archive::ObjectPtr<Group>::create(Group::Ordinary);
    group->setUserId(UserObjectId(1, QStringLiteral("Washes")));
    for (int i = 0; i < 2; ++i) {
        Archive::ObjectId fixtureId = Archive::INVALID_OBJECT;
        Archive::addObject(2, fixtureId, Archive::ObjectPtr<Fixture>::create(), dbId);
        Archive::ObjectPtr<Fixture>::edit(fixtureId, dbId)->setModel(modelId);
        group->insertMember(FixOrGroupKey::fixture(fixtureId), -1);
        made.fixtures.push_back(fixtureId);
    }
    Archive::addObject(5, made.group, group, dbId);
    Archive::ObjectId look = Archive::INVALID_OBJECT;
    Archive::addObject(6, look, Archive::ObjectPtr<StaticScene>::create(), dbId);
    auto scene = Archive::ObjectPtr<Scene>::create();
    scene->setType(Scene::Static);
    scene->setContent(look);
    scene->setUserObjectId(UserObjectId(1, QStringLiteral("Welcome")));
    scene->setLocation(SpaceLocation(0, QPointF(500, 500)));
    Archive::addObject(48, made.scene, scene, dbId);
    UsageTracker::addScene(*scene);
    transaction.commit();
    return made;
}

// The ids of the project's groups, ascending.
std::vector<Archive::ObjectId> groupIds(int dbId)
{
    std::vector<Archive::ObjectId> ids;
    for (Archive::ObjectId id = 0; id < TovikSelectionManager::capacity(5); ++id)
        if (Archive::ConstObjectPtr<Group>::find(id, dbId))
            ids.push_back(id);
    return ids;
}

TEST(SelectionPropertiesApp, SpaceGroupAndScenePagesEditWhatIsSelected)
{
    const ProgramServices services;
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("Selections.tsproj"));
    ASSERT_TRUE(AppRun::makeProjectFile(path));
    AppRun run({path});
    ASSERT_TRUE(AppRun::waitUntil([&] { return selectionProjectOpen(run); }));
    TovikApp& app = *run.app;
    TovikAppEngine& engine = *app.engine();
    if (WalkthroughExecutor* tour = engineWalkthroughExecutor(engine); tour && tour->isRunning())
        tour->finish();
    const int dbId = app.project()->databaseId();
    const SelectionFixtures made = addGroupAndScene(dbId);
    QCoreApplication::processEvents();
    TovikGui& window = *app.mainWindow();
    TovikSelectionManager& selection = *engineSelectionManager(engine);
    QUndoStack& stack = engineUndoManager(engine)->projectStack();
    const auto select = [&](Archive::ArrayId arrayId, Archive::ObjectId id, std::uint8_t context) {
        bitvector ids(TovikSelectionManager::capacity(arrayId));
        ids.set(id);
        selection.select(arrayId, ids, SelectionManager::ClearAndSelect);
        engine.contextManager().setContext(context);
        QCoreApplication::processEvents();
    };

    // The project space in the Space context.
    select(45, 0, 5);
    SpacePropertiesWidget* spacePage = nullptr;
    ASSERT_TRUE(AppRun::waitUntil(
        [&] { return (spacePage = visiblePanel<SpacePropertiesWidget>(window)) != nullptr; }));
    QLineEdit* name = spacePage->nameEdit();
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->placeholderText(), QStringLiteral("Project Space"));
    const int before = stack.count();
    QTest::mouseClick(name, Qt::LeftButton);
    QTest::keyClicks(name, QStringLiteral("Lobby"));
    QTest::keyClick(name, Qt::Key_Return);
    ASSERT_EQ(stack.count(), before + 1);
    EXPECT_EQ(stack.text(stack.count() - 1), QStringLiteral("Set Space Name"));
    EXPECT_EQ(Archive::ConstObjectPtr<Space>::find(0, dbId)->getUserName(),
              QStringLiteral("Lobby"));
    QCoreApplication::processEvents();
    EXPECT_EQ(name->text(), QStringLiteral("Lobby")) << "a user name is text, not a placeholder";
    EXPECT_TRUE(name->placeholderText().isEmpty());

    // Clearing the name brings the generated default back as the placeholder (the step may
    // merge with the rename).
    name->selectAll();
    QTest::keyClick(name, Qt::Key_Backspace);
    QTest::keyClick(name, Qt::Key_Return);
    EXPECT_TRUE(Archive::ConstObjectPtr<Space>::find(0, dbId)->getUserName().isEmpty());
    QCoreApplication::processEvents();
    EXPECT_TRUE(name->text().isEmpty());
    EXPECT_EQ(name->placeholderText(), QStringLiteral("Project Space"));

    // Ctrl+G: an empty group of the space.
    const std::vector<Archive::ObjectId> groupsBefore = groupIds(dbId);
    const int beforeGroup = stack.count();
    QTest::keyClick(name, Qt::Key_G, Qt::ControlModifier);
    ASSERT_EQ(stack.count(), beforeGroup + 1);
    EXPECT_EQ(stack.text(stack.count() - 1), QStringLiteral("Create empty group"));
    const std::vector<Archive::ObjectId> groupsAfter = groupIds(dbId);
    ASSERT_EQ(groupsAfter.size(), groupsBefore.size() + 1);
    std::vector<Archive::ObjectId> added;
    std::set_difference(groupsAfter.begin(), groupsAfter.end(), groupsBefore.begin(),
                        groupsBefore.end(), std::back_inserter(added));
    ASSERT_EQ(added.size(), 1u);
    const auto group = Archive::ConstObjectPtr<Group>::find(added.front(), dbId);
    ASSERT_TRUE(group);
    EXPECT_TRUE(group->isSpaceGroup());
    EXPECT_EQ(group->getSpaceId(), 0u);
    EXPECT_TRUE(group->members().empty());

    // The group's Select fixtures button.
    select(5, made.group, 2);
    GroupPropertyWidget* groupPage = nullptr;
    ASSERT_TRUE(AppRun::waitUntil(
        [&] { return (groupPage = visiblePanel<GroupPropertyWidget>(window)) != nullptr; }));
    QAbstractButton* selectFixtures = groupPage->selectFixturesButton();
    ASSERT_NE(selectFixtures, nullptr);
    ASSERT_TRUE(selectFixtures->isVisible());
    QTest::mouseClick(selectFixtures, Qt::LeftButton);
    EXPECT_EQ(selection.selectedCount(2), 2u);
    EXPECT_TRUE(selection.isSelected(2, made.fixtures[0]));
    EXPECT_TRUE(selection.isSelected(2, made.fixtures[1]));

    // A new fade and Return on the scene's page push one step; Backspace deletes the scene.
    select(48, made.scene, 4);
    ScenePropertiesWidget* scenePage = nullptr;
    ASSERT_TRUE(AppRun::waitUntil(
        [&] { return (scenePage = visiblePanel<ScenePropertiesWidget>(window)) != nullptr; }));
    if (scenePage->fadeTimeEdit()->isVisible()) {
        const int beforeFade = stack.count();
        scenePage->fadeTimeEdit()->setFocus();
        scenePage->fadeTimeEdit()->selectAll();
        QTest::keyClicks(scenePage->fadeTimeEdit(), QStringLiteral("3s"));
        QTest::keyClick(scenePage->fadeTimeEdit(), Qt::Key_Return);
        EXPECT_EQ(stack.count(), beforeFade + 1);
    }
    QWidget* sceneForm = scenePage;
    sceneForm->setFocus();
    const int beforeDelete = stack.count();
    QTest::keyClick(sceneForm, Qt::Key_Backspace);
    ASSERT_EQ(stack.count(), beforeDelete + 1);
    EXPECT_EQ(stack.text(stack.count() - 1), QStringLiteral("Delete Scene"));
    EXPECT_FALSE(Archive::ConstObjectPtr<Scene>::find(made.scene, dbId));
}

} // namespace
