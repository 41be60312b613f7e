// The fixture properties page in the running application: with two placed fixtures selected,
// the panel shows the fixture form; typing a name renames both in one undo step, a click on a
// group's membership box edits that group's contents in one step, Backspace in the canvas's
// select mode removes them from the canvas in one step, and the page's Delete button deletes
// them.
#include "app_run.h"
#include "fixture_selection.h"

#include "app/program_services.h"

#include "support/one_element_model.h"

#include "commands/tovik_undo_manager.h"
#include "commands/undo_engine_services.h"

#include "property_models/panels/fixture_property_widget.h"
#include "widgets/properties_container_widget.h"

#include "widgets/property_model_form_widget.h"
#include "widgets/tovik_gui.h"
#include "widgets/user_number_spin_box.h"

#include "appengine/selection_engine_services.h"
#include "appengine/tovik_app_engine.h"
#include "appengine/tovik_context_manager.h"
#include "appengine/tovik_selection_manager.h"
#include "appengine/usage_tracker.h"
#include "appengine/walkthrough/walkthrough_engine_services.h"
#include "appengine/walkthrough/walkthrough_executor.h"

#include "model/fixture.h"
#include "model/fixture_instance.h"
#include "model/group.h"

#include "archive/const_object_ptr.h"
#include "zelkor_core/app/archive_project.h"

#include "archive/edit_transaction.h"
#include "archive/object_access.h"

#include "zelkor_widgets/shrink_wrapped_list_view.h"

#include <QApplication>
#include <QGraphicsView>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QUndoStack>

#include <gtest/gtest.h>

#include <memory>

namespace {

using Ids = std::vector<Archive::ObjectId>;

using FixtureSelection::addPlacedFixtures;
using FixtureSelection::fixtureName;
using FixtureSelection::fixturePage;
using FixtureSelection::fixtureProjectOpen;
using FixtureSelection::OneFixtureSelected;

TEST(FixturePropertiesApp, TheFormRenamesRemovesAndDeletesTheSelectedFixtures)
{
    const ProgramServices services;
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("Fixtures.tsproj"));
    ASSERT_TRUE(AppRun::makeProjectFile(path));
    AppRun run({path});
    ASSERT_TRUE(AppRun::waitUntil([&] { return fixtureProjectOpen(run); }));
    TovikApp& app = *run.app;
    TovikAppEngine& engine = *app.engine();
    if (WalkthroughExecutor* tour = engineWalkthroughExecutor(engine); tour && tour->isRunning())
        tour->finish();
    const int dbId = app.project()->databaseId();
    Ids instances;
    Archive::ObjectId groupId = Archive::INVALID_OBJECT;
    const Ids fixtures = addPlacedFixtures(dbId, instances, groupId);
    QCoreApplication::processEvents();

    TovikGui& window = *app.mainWindow();
    FixturePropertyWidget* form = fixturePage(window);
    ASSERT_NE(form, nullptr);
    bitvector selected(2000);
    for (Archive::ObjectId id : fixtures)
        selected.set(id);
    bitvector placed(4000);
    for (Archive::ObjectId id : instances)
        placed.set(id);
    const auto selectBoth = [&] {
        TovikSelectionManager& manager = *engineSelectionManager(engine);
        manager.lock();
        manager.selectFixtures(selected, SelectionManager::ClearAndSelect);
        manager.selectFixtureInstances(placed, SelectionManager::Select);
        manager.unlock();
        QCoreApplication::processEvents();
    };
    selectBoth();
    ASSERT_EQ(engineSelectionManager(engine)->selectedCount(4), 2u);
    ASSERT_EQ(engine.contextManager().context(), 1);
    ASSERT_TRUE(AppRun::waitUntil([&] { return form->isVisible(); }));
    // Shortcuts of the window answer only while it is active (a real X server activates it late).
    window.activateWindow();
    ASSERT_TRUE(AppRun::waitUntil([&] { return QApplication::activeWindow() == &window; }));

    QUndoStack& stack = engineUndoManager(engine)->projectStack();
    const int before = stack.count();
    QLineEdit* name = form->nameEdit();
    ASSERT_NE(name, nullptr);
    ASSERT_TRUE(name->isVisible());
    EXPECT_TRUE(name->text().isEmpty()); // two names differ
    // Two numbers differ too: the number box is disabled and its tool tip says why.
    ASSERT_NE(form->numberSpinBox(), nullptr);
    EXPECT_FALSE(form->numberSpinBox()->isEnabled());
    EXPECT_EQ(
        form->numberSpinBox()->toolTip(),
        QStringLiteral("Several fixtures are selected: select one fixture to change its number."));
    QTest::mouseClick(name, Qt::LeftButton);
    QTest::keyClicks(name, QStringLiteral("Lobby"));
    QTest::keyClick(name, Qt::Key_Return);
    EXPECT_EQ(fixtureName(fixtures[0], dbId), QStringLiteral("Lobby"));
    EXPECT_EQ(fixtureName(fixtures[1], dbId), QStringLiteral("Lobby"));
    ASSERT_EQ(stack.count(), before + 1);
    EXPECT_EQ(stack.text(stack.count() - 1), QStringLiteral("Set Fixture Name"));
    EXPECT_EQ(name->text(), QStringLiteral("Lobby"));

    // A click on a group's membership box puts both fixtures in that group; the built-in groups
    // listed above it fill themselves.
    ShrinkWrappedListView* groups = form->groupList();
    ASSERT_NE(groups, nullptr);
    ASSERT_TRUE(AppRun::waitUntil([&] { return groups->isVisible(); }))
        << "the fixtures' space has groups to list";
    QAbstractItemModel* rows = groups->model();
    ASSERT_NE(rows, nullptr);
    const auto frontRow = [rows] {
        const QModelIndexList found = rows->match(rows->index(0, 0), Qt::DisplayRole,
                                                  QStringLiteral("Front"), 1, Qt::MatchExactly);
        return found.isEmpty() ? QModelIndex() : found.first();
    };
    ASSERT_TRUE(frontRow().isValid());
    EXPECT_EQ(frontRow().data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
    const QRect box = groups->visualRect(frontRow());
    ASSERT_FALSE(box.isEmpty());
    QTest::mouseClick(groups->viewport(), Qt::LeftButton, Qt::NoModifier, box.center());
    ASSERT_EQ(stack.count(), before + 2);
    EXPECT_EQ(stack.text(stack.count() - 1), QStringLiteral("Edit Group Contents"));
    const auto front = Archive::ConstObjectPtr<Group>::find(groupId, dbId);
    ASSERT_TRUE(front);
    EXPECT_EQ(front->members().size(), 2u);
    ASSERT_TRUE(AppRun::waitUntil([&] {
        return frontRow().data(Qt::CheckStateRole).toInt() == int(Qt::Checked);
    })) << "the row follows the group's new contents";
    stack.undo();
    QCoreApplication::processEvents();

    // Backspace on the page while the canvas is in its select mode.
    form->setFocus();
    QTest::keyClick(form, Qt::Key_Backspace);
    ASSERT_EQ(stack.count(), before + 2);
    EXPECT_EQ(stack.text(stack.count() - 1), QStringLiteral("Delete Fixture"));
    EXPECT_EQ(UsageTracker::countInstancesOfFixture(fixtures[0]), 0u);
    stack.undo();
    QCoreApplication::processEvents();
    selectBoth();

    // The page's Delete button.
    PropertiesContainerWidget* container = nullptr;
    for (QWidget* up = form->parentWidget(); up && !container; up = up->parentWidget())
        container = dynamic_cast<PropertiesContainerWidget*>(up);
    ASSERT_NE(container, nullptr);
    QToolButton* deleteButton = nullptr;
    for (QAction* action : container->toolBar()->actions())
        if (action->text() == QStringLiteral("Delete"))
            deleteButton =
                qobject_cast<QToolButton*>(container->toolBar()->widgetForAction(action));
    ASSERT_NE(deleteButton, nullptr);
    ASSERT_TRUE(deleteButton->isEnabled());
    QTest::mouseClick(deleteButton, Qt::LeftButton);
    EXPECT_EQ(stack.text(stack.index() - 1), QStringLiteral("Delete Fixtures"));
    EXPECT_FALSE(Archive::ConstObjectPtr<Fixture>::find(fixtures[0], dbId));
    EXPECT_FALSE(Archive::ConstObjectPtr<Fixture>::find(fixtures[1], dbId));
}

// Ctrl+Z and Ctrl+Shift+Z in a field whose edit is committed undo and redo the project; while the
// field holds uncommitted typing they undo that typing first.
TEST(FixturePropertiesApp, UndoKeysInACommittedFieldReachTheProject)
{
    const ProgramServices services;
    OneFixtureSelected on;
    ASSERT_TRUE(on.open());
    QLineEdit* name = on.form->nameEdit();
    ASSERT_EQ(name->text(), QStringLiteral("Wash 1"));
    const int before = on.stack->index();

    on.typeName(QStringLiteral("Lobby"), true);
    ASSERT_EQ(on.name(), QStringLiteral("Lobby"));
    ASSERT_EQ(on.stack->index(), before + 1);
    ASSERT_TRUE(name->hasFocus()) << "the field keeps the focus after Return";

    QTest::keyClick(name, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(on.stack->index(), before);
    EXPECT_EQ(on.name(), QStringLiteral("Wash 1"));
    EXPECT_TRUE(AppRun::waitUntil([&] { return name->text() == QStringLiteral("Wash 1"); }));
    QTest::keyClick(name, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(on.stack->index(), before + 1);
    EXPECT_EQ(on.name(), QStringLiteral("Lobby"));
    EXPECT_TRUE(AppRun::waitUntil([&] { return name->text() == QStringLiteral("Lobby"); }));

    // Typing not yet committed: the first Ctrl+Z takes it back in the field alone, the next one
    // reaches the project.
    QTest::keyClick(name, Qt::Key_End);
    QTest::keyClicks(name, QStringLiteral("X"));
    ASSERT_EQ(name->text(), QStringLiteral("LobbyX"));
    QTest::keyClick(name, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(name->text(), QStringLiteral("Lobby"));
    EXPECT_EQ(on.stack->index(), before + 1);
    EXPECT_EQ(on.name(), QStringLiteral("Lobby"));
    QTest::keyClick(name, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(on.stack->index(), before);
    EXPECT_EQ(on.name(), QStringLiteral("Wash 1"));
}

// Typing that the field's undo took back whole leaves the field unmodified, but the field still
// has that typing to redo: both redo keys redo it in the field, and the project's undone rename
// stays undone.
TEST(FixturePropertiesApp, RedoKeysRedoTypingTheFieldUndidWhole)
{
    const ProgramServices services;
    OneFixtureSelected on;
    ASSERT_TRUE(on.open());
    QLineEdit* name = on.form->nameEdit();
    const int before = on.stack->index();

    // A committed rename, undone: the project has a step to redo.
    on.typeName(QStringLiteral("Lobby"), true);
    ASSERT_EQ(on.stack->index(), before + 1);
    QTest::keyClick(name, Qt::Key_Z, Qt::ControlModifier);
    ASSERT_EQ(on.stack->index(), before);
    ASSERT_TRUE(AppRun::waitUntil([&] { return name->text() == QStringLiteral("Wash 1"); }));
    ASSERT_TRUE(on.stack->canRedo());

    const struct
    {
        const char* key;
        Qt::KeyboardModifiers modifiers;
        int code;
    } redoKeys[] = {{"Ctrl+Shift+Z", Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_Z},
                    {"Ctrl+Y", Qt::ControlModifier, Qt::Key_Y}};
    for (const auto& redo : redoKeys) {
        SCOPED_TRACE(redo.key);
        QTest::keyClick(name, Qt::Key_End);
        QTest::keyClicks(name, QStringLiteral("XY"));
        ASSERT_EQ(name->text(), QStringLiteral("Wash 1XY"));
        QTest::keyClick(name, Qt::Key_Z, Qt::ControlModifier);
        ASSERT_EQ(name->text(), QStringLiteral("Wash 1"))
            << "the field's undo takes the typing back";
        ASSERT_EQ(on.stack->index(), before);

        QTest::keyClick(name, Qt::Key(redo.code), redo.modifiers);
        EXPECT_EQ(name->text(), QStringLiteral("Wash 1XY")) << "the field redoes its typing";
        EXPECT_EQ(on.stack->index(), before) << "the project's rename stays undone";
        EXPECT_EQ(on.name(), QStringLiteral("Wash 1"));
        EXPECT_TRUE(on.stack->canRedo());
        // The field is left as it was for the next key: the typing undone again.
        QTest::keyClick(name, Qt::Key_Z, Qt::ControlModifier);
        ASSERT_EQ(name->text(), QStringLiteral("Wash 1"));
    }
}

// Renames of one fixture in a row are one "Set Fixture Name" step: the name command merges
// successive edits of the same property on the same fixtures, and one undo goes back to the
// name from before the first of them.
TEST(FixturePropertiesApp, SuccessiveRenamesOfOneFixtureAreOneUndoStep)
{
    const ProgramServices services;
    OneFixtureSelected on;
    ASSERT_TRUE(on.open());
    const int before = on.stack->count();
    on.typeName(QStringLiteral("Alpha"), true);
    ASSERT_EQ(on.name(), QStringLiteral("Alpha"));
    // The focus leaves the field (onto the plan) and comes back for the second rename.
    TovikGui& window = *on.run->app->mainWindow();
    QWidget* plan = window.findChild<QGraphicsView*>();
    ASSERT_NE(plan, nullptr);
    plan->setFocus();
    QCoreApplication::processEvents();
    on.typeName(QStringLiteral("Beta"), true);
    ASSERT_EQ(on.name(), QStringLiteral("Beta"));
    EXPECT_EQ(on.stack->count(), before + 1);
    EXPECT_EQ(on.stack->text(on.stack->index() - 1), QStringLiteral("Set Fixture Name"));
    on.stack->undo();
    EXPECT_EQ(on.name(), QStringLiteral("Wash 1"));
}

} // namespace
