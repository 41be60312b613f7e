#include "commands/generic_command.h"
#include "commands/tovik_undo_manager.h"
#include "commands/undo_engine_services.h"

#include "appengine/engine_project_test.h"

#include "widgets/style_engine_services.h"

#include "appengine/engine_service.h"
#include "appengine/engine_service_factories.h"
#include "appengine/tovik_app_engine.h"

#include "support/settings_sandbox.h"

#include <QAction>
#include <QIcon>
#include <QKeySequence>
#include <QUndoStack>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

// Counts its runs and its destruction.
struct Calls
{
    int redos = 0;
    int undos = 0;
    bool destroyed = false;
};

class CountingCommand : public GenericCommand
{
public:
    CountingCommand(Calls& calls, bool accept = true)
        : GenericCommand(
              QStringLiteral("Count"), [&calls] { ++calls.redos; }, [&calls] { ++calls.undos; }),
          m_calls(calls), m_accept(accept)
    {
    }
    ~CountingCommand() override { m_calls.destroyed = true; }
    bool prepare() override { return m_accept; }

private:
    Calls& m_calls;
    bool m_accept;
};

TEST(TovikUndoManager, StartsOnTheProjectStackWithBothActionsDisabled)
{
    TovikUndoManager manager;
    EXPECT_EQ(manager.activeStack(), &manager.projectStack());
    EXPECT_TRUE(manager.isEnabled());
    ASSERT_EQ(manager.stacks().size(), 1u);
    EXPECT_FALSE(manager.undoAction()->isEnabled());
    EXPECT_FALSE(manager.redoAction()->isEnabled());
    EXPECT_EQ(manager.undoAction()->shortcuts(),
              (QList<QKeySequence>{QKeySequence(QStringLiteral("Ctrl+Z"))}));
    EXPECT_EQ(manager.redoAction()->shortcuts(),
              (QList<QKeySequence>{QKeySequence(QStringLiteral("Ctrl+Y")),
                                   QKeySequence(QStringLiteral("Ctrl+Shift+Z"))}));
}

TEST(TovikUndoManager, StacksNestAndTheProjectStackIsNeverPopped)
{
    TovikUndoManager manager;
    QUndoStack a;
    QUndoStack b;
    std::vector<QUndoStack*> active{manager.activeStack()};
    manager.pushStack(&a);
    active.push_back(manager.activeStack());
    manager.pushStack(&b);
    active.push_back(manager.activeStack());
    manager.popStack();
    active.push_back(manager.activeStack());
    EXPECT_EQ(active, (std::vector<QUndoStack*>{&manager.projectStack(), &a, &b, &a}));
    EXPECT_FALSE(manager.group().stacks().contains(&b));

    manager.popStack();
    EXPECT_EQ(manager.activeStack(), &manager.projectStack());
    manager.popStack();
    EXPECT_EQ(manager.activeStack(), &manager.projectStack());
    EXPECT_EQ(manager.stacks(), (std::vector<QUndoStack*>{&manager.projectStack()}));
    EXPECT_EQ(manager.group().stacks().size(), 1);
}

TEST(TovikUndoManager, AStackIsPoppedByNameOnlyFromTheTop)
{
    TovikUndoManager manager;
    QUndoStack a;
    QUndoStack b;
    manager.pushStack(&a);
    manager.pushStack(&b);
    manager.popStack(&a);
    EXPECT_EQ(manager.stacks(), (std::vector<QUndoStack*>{&b, &a, &manager.projectStack()}));
    manager.popStack(&b);
    EXPECT_EQ(manager.activeStack(), &a);
    manager.popStack(&a);
    manager.popStack(&manager.projectStack());
    manager.popStack(nullptr);
    EXPECT_EQ(manager.stacks(), (std::vector<QUndoStack*>{&manager.projectStack()}));
    EXPECT_EQ(manager.activeStack(), &manager.projectStack());
}

TEST(TovikUndoManager, ACommandRunsOnceWhenPushedAndFollowsTheActiveStack)
{
    Calls calls;
    TovikUndoManager manager;
    std::unique_ptr<CountingCommand> command = std::make_unique<CountingCommand>(calls);
    EXPECT_TRUE(manager.push(command));
    EXPECT_EQ(command, nullptr);
    EXPECT_EQ(calls.redos, 1);
    EXPECT_EQ(calls.undos, 0);
    EXPECT_EQ(manager.projectStack().count(), 1);
    EXPECT_TRUE(manager.undoAction()->isEnabled());

    manager.undoAction()->trigger();
    EXPECT_EQ(calls.undos, 1);
    EXPECT_TRUE(manager.redoAction()->isEnabled());
    manager.redoAction()->trigger();
    EXPECT_EQ(calls.redos, 2);
    EXPECT_EQ(calls.undos, 1);

    // A stack laid over the project's takes the next push. Its counts outlive the stack, which
    // destroys the command.
    Calls second;
    QUndoStack editor;
    manager.pushStack(&editor);
    EXPECT_TRUE(manager.push(new CountingCommand(second)));
    EXPECT_EQ(editor.count(), 1);
    EXPECT_EQ(manager.projectStack().count(), 1);
    manager.popStack();
}

TEST(TovikUndoManager, ARefusedCommandStaysWithTheCaller)
{
    TovikUndoManager manager;
    Calls calls;
    auto command = std::make_unique<CountingCommand>(calls, false);
    EXPECT_FALSE(manager.push(command));
    ASSERT_NE(command, nullptr);
    EXPECT_FALSE(calls.destroyed);
    EXPECT_EQ(calls.redos, 0);
    EXPECT_EQ(manager.projectStack().count(), 0);
    command.reset();
    EXPECT_TRUE(calls.destroyed);

    std::unique_ptr<CountingCommand> none;
    EXPECT_FALSE(manager.push(none));
    EXPECT_FALSE(manager.push(static_cast<QUndoCommand*>(nullptr)));
}

TEST(TovikUndoManager, WhileDisabledPushesAreDestroyedUnrunAndStacksWait)
{
    // Counts declared before the manager, which destroys the commands that count into them.
    Calls before;
    TovikUndoManager manager;
    manager.push(new CountingCommand(before));
    EXPECT_TRUE(manager.undoAction()->isEnabled());

    manager.setEnabled(false);
    EXPECT_FALSE(manager.isEnabled());
    EXPECT_FALSE(manager.undoAction()->isEnabled());

    Calls calls;
    auto command = std::make_unique<CountingCommand>(calls);
    EXPECT_FALSE(manager.push(command));
    EXPECT_EQ(command, nullptr);
    EXPECT_TRUE(calls.destroyed);
    EXPECT_EQ(calls.redos, 0);
    Calls plain;
    EXPECT_FALSE(manager.push(new CountingCommand(plain)));
    EXPECT_TRUE(plain.destroyed);

    QUndoStack editor;
    manager.pushStack(&editor);
    EXPECT_FALSE(manager.isEnabled());
    EXPECT_EQ(manager.stacks().front(), &editor);

    manager.setEnabled(true);
    EXPECT_EQ(manager.activeStack(), &editor);

    // Popping while disabled keeps the placeholder active; enabling finds the new top.
    manager.setEnabled(false);
    manager.popStack();
    EXPECT_FALSE(manager.isEnabled());
    manager.setEnabled(true);
    EXPECT_EQ(manager.activeStack(), &manager.projectStack());
    EXPECT_EQ(manager.projectStack().count(), 1);
}

TEST(TovikUndoManager, OnlyTheActiveStackDrivesTheActions)
{
    Calls calls;
    TovikUndoManager manager;
    QUndoStack editor;
    // Laid over and taken off twice: the stack that comes back drives the actions again, and a
    // stack that is not active never does.
    for (int round = 0; round < 2; ++round) {
        manager.pushStack(&editor);
        editor.push(new CountingCommand(calls));
        EXPECT_TRUE(manager.undoAction()->isEnabled());
        EXPECT_EQ(manager.undoAction()->text(), QStringLiteral("Undo Count"));
        manager.projectStack().push(new CountingCommand(calls));
        manager.projectStack().undo();
        EXPECT_FALSE(manager.redoAction()->isEnabled());
        EXPECT_EQ(manager.undoAction()->text(), QStringLiteral("Undo Count"));
        manager.popStack();
        EXPECT_FALSE(manager.undoAction()->isEnabled());
        EXPECT_TRUE(manager.redoAction()->isEnabled());
        editor.clear();
        EXPECT_TRUE(manager.redoAction()->isEnabled());
        EXPECT_EQ(manager.redoAction()->text(), QStringLiteral("Redo Count"));
        manager.projectStack().clear();
        EXPECT_FALSE(manager.redoAction()->isEnabled());
        EXPECT_EQ(manager.redoAction()->text(), QStringLiteral("Redo"));
    }
}

TEST(TovikUndoManager, AStackDestroyedWhileActiveLeavesTheActionsDisabled)
{
    Calls calls;
    TovikUndoManager manager;
    manager.push(new CountingCommand(calls));
    {
        QUndoStack passive;
        manager.pushStack(&passive);
        manager.popStack();
    }
    EXPECT_TRUE(manager.undoAction()->isEnabled());
    {
        QUndoStack editor;
        manager.pushStack(&editor);
        editor.push(new CountingCommand(calls));
        EXPECT_TRUE(manager.undoAction()->isEnabled());
    }
    EXPECT_EQ(manager.activeStack(), nullptr);
    EXPECT_FALSE(manager.undoAction()->isEnabled());
    EXPECT_EQ(manager.undoAction()->text(), QStringLiteral("Undo"));
    manager.undoAction()->trigger();
    EXPECT_EQ(calls.undos, 0);
}

TEST(TovikUndoManager, PopStackAndPushActsAsAPopFollowedByAPush)
{
    Calls calls;
    TovikUndoManager manager;
    QUndoStack editor;
    QUndoStack other;
    manager.pushStack(&editor);
    editor.push(new CountingCommand(calls));
    std::vector<QString> undoTexts;
    QObject::connect(manager.undoAction(), &QAction::changed, manager.undoAction(),
                     [&] { undoTexts.push_back(manager.undoAction()->text()); });
    auto fold = std::make_unique<CountingCommand>(calls);
    EXPECT_TRUE(manager.popStackAndPush(&editor, fold));
    EXPECT_EQ(fold, nullptr);
    EXPECT_EQ(manager.activeStack(), &manager.projectStack());
    EXPECT_EQ(manager.projectStack().count(), 1);
    EXPECT_EQ(calls.redos, 2);
    EXPECT_TRUE(manager.undoAction()->isEnabled());
    EXPECT_EQ(manager.undoAction()->text(), QStringLiteral("Undo Count"));
    // The texts never pass through those of the project's stack without the command.
    EXPECT_EQ(std::count(undoTexts.begin(), undoTexts.end(), QStringLiteral("Undo")), 0);

    // A stack that is not the top one stays; the command goes onto the active stack.
    manager.pushStack(&other);
    EXPECT_TRUE(manager.popStackAndPush(&editor, new CountingCommand(calls)));
    EXPECT_EQ(manager.activeStack(), &other);
    EXPECT_EQ(other.count(), 1);

    // A refused command stays with the caller, and the stack is taken off all the same.
    Calls refused;
    auto kept = std::make_unique<CountingCommand>(refused, false);
    EXPECT_FALSE(manager.popStackAndPush(&other, kept));
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(manager.activeStack(), &manager.projectStack());

    // While disabled the stack is taken off and the command destroyed unrun.
    manager.pushStack(&editor);
    manager.setEnabled(false);
    Calls disabled;
    EXPECT_FALSE(manager.popStackAndPush(&editor, new CountingCommand(disabled)));
    EXPECT_TRUE(disabled.destroyed);
    EXPECT_EQ(disabled.redos, 0);
    EXPECT_EQ(manager.stacks(), (std::vector<QUndoStack*>{&manager.projectStack()}));
    EXPECT_EQ(manager.projectStack().count(), 1);
}

class UndoEngineServices : public ::testing::Test
{
protected:
    void SetUp() override { useTemporarySettings(); }
    void TearDown() override { EngineServiceFactories::clearAll(); }
};

TEST_F(UndoEngineServices, TheEngineHoldsTheUndoManagerAsMember20)
{
    {
        TovikAppEngine engine(nullptr, nullptr);
        EXPECT_EQ(engineUndoManager(engine), nullptr);
    }
    registerStyleEngineServices();
    registerUndoEngineServices();
    TovikAppEngine engine(nullptr, nullptr);
    TovikUndoManager* manager = engineUndoManager(engine);
    ASSERT_NE(manager, nullptr);
    ASSERT_NE(engine.service(20), nullptr);
    // The engine reloads the theme icons once it is built.
    EXPECT_FALSE(manager->undoAction()->icon().isNull());
    EXPECT_FALSE(manager->redoAction()->icon().isNull());

    // A theme change reloads them.
    manager->undoAction()->setIcon(QIcon());
    manager->redoAction()->setIcon(QIcon());
    engine.refreshThemeIcons();
    EXPECT_FALSE(manager->undoAction()->icon().isNull());
    EXPECT_FALSE(manager->redoAction()->icon().isNull());
}

class UndoManagerDeactivation : public EngineTest::EngineProjectTest
{
protected:
    void registerServices() override { registerUndoEngineServices(); }

    // A fixture member, so that the commands the engine still holds at tear-down count into it.
    Calls calls;
};

TEST_F(UndoManagerDeactivation, ClosingTheProjectDropsItsUndoHistory)
{
    activate();
    TovikUndoManager* manager = engineUndoManager(*engine);
    ASSERT_NE(manager, nullptr);
    manager->push(new CountingCommand(calls));
    manager->push(new CountingCommand(calls));
    EXPECT_EQ(manager->projectStack().count(), 2);
    deactivate();
    EXPECT_EQ(manager->projectStack().count(), 0);
    EXPECT_TRUE(calls.destroyed);
    EXPECT_EQ(calls.undos, 0);
}

TEST_F(UndoManagerDeactivation, ClosingTheProjectClearsOnlyTheActiveStack)
{
    activate();
    TovikUndoManager* manager = engineUndoManager(*engine);
    ASSERT_NE(manager, nullptr);
    manager->push(new CountingCommand(calls));
    QUndoStack editor;
    manager->pushStack(&editor);
    manager->push(new CountingCommand(calls));
    deactivate();
    EXPECT_EQ(editor.count(), 0);
    EXPECT_EQ(manager->projectStack().count(), 1);
    manager->popStack();
}

} // namespace
